// Saving a data table. A new table, and an existing one whose columns stay
// as they are, is filled under its own name in one data transaction; a table
// whose columns change is built and filled under a temporary name, then
// swapped in place of the old one (gauthoring_swap.cpp). The steps, their
// transactions and what a crash at any point leaves are explained in
// docs/save.md.

#include <algorithm>
#include <cstdlib>

#include "authoring/cell_reader.h"
#include "authoring/gauthoring.h"
#include "authoring/index_list_text.h"
#include "authoring/index_statement.h"
#include "authoring/save_names.h"
#include "authoring/narrow_text.h"
#include "authoring/value_literal.h"
#include "db/gfirebird.h"
#include "db/gtable.h"
#include "platform/data_table.h"
#include "platform/exceptions.h"

namespace Orvane::Data {

namespace {

// The longest name the catalog holds; a longer one would be refused by the
// server anyway, but is refused here before anything is written.
constexpr size_t kMaxNameLength = 31;

Platform::String Digits(int64_t in_Value) { return Platform::ToString(in_Value); }

}  // namespace

void GAuthoring::Save(const Platform::DataTable& in_table, const std::vector<std::shared_ptr<DataIndex>>* in_indices) {
    // A table name that is not a plain identifier can be neither probed nor
    // created: the save is refused before any statement, changing nothing.
    if (!IsPlainIdentifier(in_table.TableName())) throw DataException(DBError::err_cant_begin_saving);
    m_CurrentTableRealName = in_table.TableName();
    m_database->ClearLastFailure();
    try {
        SaveTable(in_table, in_indices, true);
    } catch (DataException& error) {
        // Raised by the save itself, after its cancel.
        AttachFailure(error);
        if (m_PastPointOfNoReturn) error.SetOutcome(SaveOutcome::so_new_table);
        throw;
    } catch (Platform::Exception& error) {
        // "Internal Error" (a CREATE INDEX that the server refuses, for
        // instance) and any other exception end the save like every other
        // failure: cancelled first, so no transaction stays open and no
        // half-built table stays behind.
        CancelSave();
        AttachFailure(error);
        throw;
    } catch (...) {
        CancelSave();
        throw;
    }
}

DBError GAuthoring::Count(bool Immediate, const SqlText& in_Query, int32_t& out_Count) {
    DB::GTable result;
    // A name that cannot be written can be neither probed nor created.
    const DBError e = Run(Immediate, in_Query, result, DBError::err_cant_begin_saving);
    if (e != DBError::err_no_error) return e;
    // Without a count the table's existence is unknown; taking it for absent
    // could later drop a table that exists.
    const auto count = CellInt32(CellAt(result, 0, 0));
    if (!count) return DBError::err_database_error;
    out_Count = *count;
    return DBError::err_no_error;
}

DBError GAuthoring::CountRelations(const Platform::String& in_Name, int32_t& out_Count) {
    SqlText query(u"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=");
    query.CatalogName(in_Name);
    return Count(true, query, out_Count);
}

void GAuthoring::SaveTable(const Platform::DataTable& in_table,
                           const std::vector<std::shared_ptr<DataIndex>>* in_indices, bool in_AllowInPlace) {
    m_SaveBegun = false;
    m_PastPointOfNoReturn = false;
    m_TempCreated = false;
    m_InPlace = false;
    m_RefusedByOwnIndex = false;
    m_Insert.reset();
    const Platform::String& own = m_CurrentTableRealName;
    auto fail = [this](DataException in_Error) {
        CancelSave();
        throw in_Error;
    };

    // A save of this table that an earlier process left unfinished is
    // finished or undone first; while that cannot be done nothing is saved.
    if (!RecoverPendingSaves(&own)) throw DataException(DBError::err_cant_begin_saving);

    // Probing.
    int32_t count = 0;
    DBError e = CountRelations(own, count);
    if (e != DBError::err_no_error) {
        m_database->RollbackTransaction();
        throw DataException(e);
    }
    m_NewTable = count == 0;
    m_InPlace = m_NewTable;
    m_CurrentTableTempName = m_NewTable ? own : own + Platform::String(kTempSuffix);
    const Platform::String& temp = m_CurrentTableTempName;
    m_Pending = PendingSave{Platform::ToUpper(own), Platform::ToUpper(temp), u'B', {}, {}, true, true};
    m_SaveBegun = true;
    if (!m_NewTable) {
        e = CountRelations(temp, count);
        if (e != DBError::err_no_error) fail(DataException(e));
        if (count != 0) {
            // A temporary table without a record of its save: an earlier
            // save stopped before it recorded anything worth keeping.
            e = Run(true, SqlText(u"DROP TABLE ").Identifier(temp), DBError::err_unknown_table);
            if (e != DBError::err_no_error) fail(DataException(e));
        }
        // The new indices are built under names of this attachment.
        DB::GTable connection;
        if (Exec(true, u"SELECT CAST(CURRENT_CONNECTION AS INTEGER) FROM RDB$DATABASE", connection) != DBError::err_no_error ||
            !CellInt32(CellAt(connection, 0, 0))) {
            fail(DataException(DBError::err_cant_begin_saving));
        }
        m_AttachmentId = *CellInt32(CellAt(connection, 0, 0));
    }
    m_IndexNames.clear();

    // Building: the column list, then the record of the save, then the table.
    SqlText columns(u"(");
    std::vector<Platform::String> stringTableColumns;
    for (int i = 0; i < in_table.Columns().Count(); ++i) {
        const Platform::DataColumn& column = in_table.Columns()[i];
        if (i > 0) columns.Raw(u", ");
        columns.Identifier(column.ColumnName()).Raw(u" ");
        const int64_t length = std::llabs(static_cast<int64_t>(column.MaxLength()));
        switch (column.DataType()) {
            case Platform::DataType::UInt32:
                columns.Raw(u"INTEGER");
                stringTableColumns.push_back(column.ColumnName());
                break;
            case Platform::DataType::CharArray:
            case Platform::DataType::String:
                columns.Raw(TypeToString(column.DataType())).Raw(u"(").Raw(Digits(length)).Raw(u")");
                break;
            case Platform::DataType::Decimal:
                // Dialect 1 keeps a DECIMAL of precision above 9 as a double
                // precision value, whatever its scale; scale 0 makes no tool
                // round the values it shows (see docs/save.md).
                columns.Raw(TypeToString(column.DataType())).Raw(u"(18,0)");
                break;
            default: columns.Raw(TypeToString(column.DataType())); break;
        }
    }
    columns.Raw(u")");
    SqlText create(u"CREATE TABLE ");
    create.Identifier(temp).Raw(u" ").Append(columns);
    if (!create.Writable() || temp.size() > kMaxNameLength) fail(DataException(DBError::err_cant_begin_saving));

    m_Pending.Columns = columns.Text();
    if (RecordPendingSave(m_Pending) != DBError::err_no_error) fail(DataException(DBError::err_cant_begin_saving));
    if (Run(true, create, DBError::err_cant_begin_saving) != DBError::err_no_error) {
        fail(DataException(DBError::err_cant_begin_saving));
    }
    m_TempCreated = true;

    if (!m_NewTable) {
        // Same columns: the table itself is filled in the data transaction,
        // and the temporary table has served its purpose. New columns: the
        // table is dropped and created again, which nothing else in the
        // database may depend on; that is checked now, while the old table
        // is intact.
        bool same = false;
        if (SameColumns(own, temp, same) != DBError::err_no_error) fail(DataException(DBError::err_cant_begin_saving));
        if (same && in_AllowInPlace) {
            if (Run(true, SqlText(u"DROP TABLE ").Identifier(temp), DBError::err_cant_begin_saving) !=
                DBError::err_no_error) {
                fail(DataException(DBError::err_cant_begin_saving));
            }
            m_TempCreated = false;
            m_InPlace = true;
            m_CurrentTableTempName = own;
        } else if (same) {
            m_Pending.State = u'F';
        } else {
            int32_t dependents = 0;
            if (CountDependents(own, dependents) != DBError::err_no_error || dependents != 0) {
                fail(DataException(DBError::err_cant_begin_saving));
            }
            m_Pending.State = u'C';
        }
    }
    // From here on the rows, indices and string-table rows go to the table
    // of this name: the table itself, or the one built for new columns.
    const Platform::String& target = m_CurrentTableTempName;

    // Filling: one transaction for everything up to the first commit.
    if (!m_database->StartTransaction()) fail(DataException(DBError::err_cant_begin_saving));
    if (!m_NewTable) {
        // The old indices are dropped before the new ones are made; one that
        // belongs to a constraint cannot be dropped, so the save is refused
        // now, before anything is filled.
        DB::GTable indices;
        SqlText query(u"SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE RDB$RELATION_NAME=");
        query.CatalogName(own).Raw(
            u" AND EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE "
            u"RDB$RELATION_CONSTRAINTS.RDB$INDEX_NAME=RDB$INDICES.RDB$INDEX_NAME)");
        e = Run(false, query, indices, DBError::err_cant_begin_saving);
        if (e != DBError::err_no_error) fail(DataException(e));
        if (indices.RowCount() != 0) fail(DataException(DBError::err_cant_begin_saving));
    }
    // The string-table rows of the new table, under the name it is filled
    // under: a table whose columns change keeps its own rows until the swap.
    SqlText clear(u"DELETE FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME=");
    clear.CatalogName(target);
    e = Run(false, clear, DBError::err_invalid_data_in_record);
    if (e != DBError::err_no_error) fail(DataException(e));
    for (const auto& column : stringTableColumns) {
        SqlText insert(u"INSERT INTO RDB$STRINGTABLE_RELATION_FIELDS VALUES (");
        insert.Literal(Platform::ToUpper(target), u'\'').Raw(u",").Literal(Platform::ToUpper(column), u'\'').Raw(u")");
        e = Run(false, insert, DBError::err_invalid_data_in_record);
        if (e != DBError::err_no_error) fail(DataException(e));
    }

    if (m_InPlace && !m_NewTable) {
        if (Run(false, SqlText(u"DELETE FROM ").Identifier(own), DBError::err_saving_table) != DBError::err_no_error) {
            fail(DataException(DBError::err_saving_table));
        }
    }
    m_ColumnCount = static_cast<size_t>(in_table.Columns().Count());
    m_ParameterTexts.assign(m_ColumnCount, std::string());
    m_Parameters.assign(m_ColumnCount, std::nullopt);
    for (int k = 0; k < in_table.Rows().Count(); ++k) {
        if (AddRecord(in_table.Rows()[k]) != DBError::err_no_error) {
            // The old unique indices still hold until the commit; a row that
            // only they refuse is checked against the new indices alone when
            // the rows are built under the temporary name. AddRecord has
            // cancelled this attempt.
            if (m_RefusedByOwnIndex) return SaveTable(in_table, in_indices, false);
            fail(DataException(k, DBError::err_invalid_data_in_record));
        }
    }
    m_database->FreeStatement(m_Insert);
    // The table's own indices go in the same transaction as its rows; the
    // new ones follow.
    if (m_InPlace && !m_NewTable && DropIndicesOf(own) != DBError::err_no_error) {
        fail(DataException(DBError::err_saving_table));
    }
    if (in_indices != nullptr) {
        for (size_t i = 0; i < in_indices->size(); ++i) {
            const auto& index = (*in_indices)[i];
            if (index == nullptr || AddIndex(*index) != DBError::err_no_error) {
                fail(DataException(static_cast<int32_t>(i), DBError::err_invalid_data_in_index));
            }
        }
    }

    // The record moves on in the same transaction: its commit completes a
    // save in place, and for new columns is the point of no return.
    SqlText state;
    if (m_InPlace) {
        state.Raw(u"DELETE FROM RDB$PENDING_SAVES WHERE TABLE_NAME=").Literal(m_Pending.Table);
    } else {
        // The real index definitions go into the record: the swap makes them
        // on the table under their own names.
        m_Pending.Indices.clear();
        if (in_indices != nullptr) m_Pending.Indices = *in_indices;
        const auto list = IndexListText(m_Pending.Indices);
        if (!list) fail(DataException(DBError::err_invalid_data_in_index));
        state.Raw(u"UPDATE RDB$PENDING_SAVES SET SAVE_STATE=")
            .Literal(Platform::String(1, m_Pending.State))
            .Raw(u", INDEX_LIST=")
            .Literal(*list)
            .Raw(u" WHERE TABLE_NAME=")
            .Literal(m_Pending.Table);
    }
    e = Run(false, state, DBError::err_invalid_data_in_record);
    if (e != DBError::err_no_error) fail(DataException(e));

    e = DoneSave();
    if (e != DBError::err_no_error) fail(DataException(e));
    m_SaveBegun = false;

    // Reopening.
    Reattach();
}

DBError GAuthoring::AddRecord(const Platform::DataRow& Record) {
    // Each value as the text of its literal, narrowed as a statement text
    // would be. A value that cannot be written unchanged makes the row fail
    // like a row the server refuses, before anything is sent.
    for (size_t i = 0; i < m_ColumnCount; ++i) {
        auto parameter = ValueParameter(Record[static_cast<int>(i)]);
        if (!parameter) {
            CancelSave();
            return DBError::err_invalid_data_in_record;
        }
        if (parameter->null) {
            m_Parameters[i] = std::nullopt;
            continue;
        }
        std::string& narrow = m_ParameterTexts[i];
        narrow.resize(parameter->text.size());
        std::transform(parameter->text.begin(), parameter->text.end(), narrow.begin(),
                       [](char16_t c) { return static_cast<char>(c); });
        m_Parameters[i] = std::string_view(narrow);
    }
    // One INSERT per save, prepared at its first row, inside the data
    // transaction; the parameters follow the columns in their order.
    if (!m_Insert) {
        SqlText insert(u"INSERT INTO ");
        insert.Identifier(m_CurrentTableTempName).Raw(u" VALUES (");
        for (size_t i = 0; i < m_ColumnCount; ++i) insert.Raw(i == 0 ? u"?" : u", ?");
        insert.Raw(u")");
        if (!insert.Writable() || m_database->PrepareStatement(NarrowText(insert.Text()), m_Insert) != DB::er_ok) {
            CancelSave();
            return DBError::err_invalid_data_in_record;
        }
    }
    const DB::EError result = m_database->ExecutePrepared(*m_Insert, m_Parameters);
    if (result == DB::er_ok) return DBError::err_no_error;
    m_RefusedByOwnIndex = result == DB::er_duplicate_key && m_InPlace && !m_NewTable;
    CancelSave();
    return DBError::err_invalid_data_in_record;
}

DBError GAuthoring::AddIndex(const DataIndex& Idx) {
    // The statement under the index's own name decides whether the index can
    // be written at all; a new table gets it as it stands.
    const SqlText real = IndexStatement(Idx, m_CurrentTableTempName);
    if (!real.Writable()) {
        CancelSave();
        return DBError::err_invalid_data_in_index;
    }
    if (m_InPlace) {
        if (Run(false, real, DBError::err_invalid_data_in_index) == DBError::err_no_error) return DBError::err_no_error;
        CancelSave();
        return DBError::err_invalid_data_in_index;
    }
    // A table whose columns change keeps its indices until the swap, so the
    // new one is made under a temporary name: its rows are checked now, and its name
    // must be free in the swap. Another table's index of that name, or a
    // second index of that name in this list, is refused here as the server
    // would refuse the CREATE INDEX.
    const Platform::String name = Platform::ToUpper(Idx.Name());
    SqlText taken(u"SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME=");
    taken.CatalogName(name).Raw(u" AND RDB$RELATION_NAME<>").CatalogName(m_CurrentTableRealName);
    int32_t count = 0;
    if (Count(false, taken, count) != DBError::err_no_error) {
        CancelSave();
        return DBError::err_invalid_data_in_index;
    }
    if (count != 0 || std::find(m_IndexNames.begin(), m_IndexNames.end(), name) != m_IndexNames.end()) {
        throw Platform::ApplicationException("Internal Error");
    }
    m_IndexNames.push_back(name);
    const SqlText temporary = IndexStatement(Idx, TempIndexName(m_IndexNames.size() - 1), m_CurrentTableTempName);
    if (Run(false, temporary, DBError::err_invalid_data_in_index) == DBError::err_no_error) {
        return DBError::err_no_error;
    }
    CancelSave();
    return DBError::err_invalid_data_in_index;
}

DBError GAuthoring::DoneSave() {
    const DB::EError commit = m_database->CommitTransaction();
    if (commit == DB::er_duplicate_key) return DBError::err_invalid_data_in_index;
    if (commit != DB::er_ok) return DBError::err_saving_table;
    if (m_InPlace) return DBError::err_no_error;
    // The new table is complete under its temporary name and the old one is
    // untouched. Same columns (the table could not be filled in place): one
    // transaction swaps everything; its failure leaves the old table as it
    // was and the caller cancels.
    if (m_Pending.State == u'F') return SwapRows(m_Pending) ? DBError::err_no_error : DBError::err_saving_table;
    // New columns: the re-create is the first transaction that touches the
    // table. Its failure is undone like the others; its commit is the point
    // of no return, after which the copy is finished now or, failing that,
    // by the next open, save or load of the table.
    if (!RecreateTable(m_Pending)) return DBError::err_saving_table;
    m_PastPointOfNoReturn = true;
    m_Pending.State = u'S';
    return CopyRows(m_Pending) ? DBError::err_no_error : DBError::err_saving_table;
}

void GAuthoring::CancelSave() {
    try {
        // The statement goes first: the table it inserts into may be dropped.
        m_database->FreeStatement(m_Insert);
        m_database->RollbackTransaction();
        if (!m_SaveBegun || m_PastPointOfNoReturn) return;
        // Undone: the table built by this save (only if it built one) and
        // the record of the save. Calling it again has no further effect.
        if (DiscardBuild(m_Pending, m_TempCreated)) m_SaveBegun = false;
    } catch (const Platform::Exception&) {
        // The cancel runs while another failure is being reported; a record
        // that it could not remove is undone by the next open or save.
    }
}

void GAuthoring::DeleteTable(const Platform::String& in_TableName) {
    // A name that is not a plain identifier names no table: nothing is sent.
    if (!IsPlainIdentifier(in_TableName)) return;
    try {
        Run(true, SqlText(u"DROP TABLE ").Identifier(in_TableName), DBError::err_unknown_table);
        // A recorded save of that table that can no longer be finished
        // (its attachment is gone) is discarded with it, so that the name
        // can be saved again.
        bool recoverable = false;
        if (PendingState(in_TableName, true, recoverable) != 0 && recoverable) {
            const Platform::String table = Platform::ToUpper(in_TableName);
            PendingSave save{table, table + Platform::String(kTempSuffix), u'?', {}, {}, true, true};
            DiscardBuild(save, true);
        }
    } catch (const Platform::Exception&) {
        // Reports nothing in any case.
    }
}

}  // namespace Orvane::Data
