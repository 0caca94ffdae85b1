// Saving a data table: the new table is built and filled under a temporary
// name, then swapped in place of the old one (gauthoring_swap.cpp). The
// steps, their transactions and what a crash at any point leaves are
// explained in docs/save.md.

#include <cstdlib>

#include "authoring/cell_reader.h"
#include "authoring/gauthoring.h"
#include "authoring/index_statement.h"
#include "authoring/narrow_text.h"
#include "authoring/value_literal.h"
#include "db/gfirebird.h"
#include "db/gtable.h"
#include "platform/data_table.h"

namespace Orvane::Data {

namespace {

constexpr std::u16string_view kTempSuffix = u"_NEW$OV0";
// The longest name the catalog holds; a longer one would be refused by the
// server anyway, but is refused here before anything is written.
constexpr size_t kMaxNameLength = 31;

Platform::String Digits(int64_t in_Value) { return Platform::ToString(in_Value); }

}  // namespace

void GAuthoring::Save(const Platform::DataTable& in_table, const std::vector<std::shared_ptr<DataIndex>>* in_indices) {
    m_CurrentTableRealName = in_table.TableName();
    m_SaveBegun = false;
    m_PastPointOfNoReturn = false;
    m_TempCreated = false;
    try {
        SaveTable(in_table, in_indices);
    } catch (const DataException&) {
        throw;  // raised by the save itself, after its cancel
    } catch (...) {
        // "Internal Error" (a CREATE INDEX that the server refuses, for
        // instance) and any other exception end the save like every other
        // failure: cancelled first, so no transaction stays open and no
        // half-built table stays behind.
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
                           const std::vector<std::shared_ptr<DataIndex>>* in_indices) {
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
    m_CurrentTableTempName = m_NewTable ? own : own + Platform::String(kTempSuffix);
    const Platform::String& temp = m_CurrentTableTempName;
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
    }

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

    m_Pending = PendingSave{Platform::ToUpper(own), Platform::ToUpper(temp), u'B', columns.Text()};
    if (RecordPendingSave(m_Pending) != DBError::err_no_error) fail(DataException(DBError::err_cant_begin_saving));
    if (Run(true, create, DBError::err_cant_begin_saving) != DBError::err_no_error) {
        fail(DataException(DBError::err_cant_begin_saving));
    }
    m_TempCreated = true;

    if (!m_NewTable) {
        // Same columns: the swap is one transaction. New columns: the table
        // is dropped and created again, which nothing else in the database
        // may depend on; that is checked now, while the old table is intact.
        bool same = false;
        if (SameColumns(own, temp, same) != DBError::err_no_error) fail(DataException(DBError::err_cant_begin_saving));
        if (!same) {
            int32_t dependents = 0;
            if (CountDependents(own, dependents) != DBError::err_no_error || dependents != 0) {
                fail(DataException(DBError::err_cant_begin_saving));
            }
        }
        m_Pending.State = same ? u'F' : u'C';
    }

    // Filling: one transaction for everything up to the first commit.
    if (!m_database->StartTransaction()) fail(DataException(DBError::err_cant_begin_saving));
    if (!m_NewTable) {
        DB::GTable indices;
        SqlText query(u"SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE RDB$RELATION_NAME=");
        query.CatalogName(own);
        e = Run(false, query, indices, DBError::err_cant_begin_saving);
        if (e != DBError::err_no_error) fail(DataException(e));
        for (uint32_t r = 0; r < indices.RowCount(); ++r) {
            // The catalog pads the name with blanks; the name itself follows.
            const auto name = CellText(CellAt(indices, r, 0));
            SqlText drop(u"DROP INDEX ");
            drop.Identifier(Platform::FromLatin1(TrimTrailingBlanks(name.value_or(std::string_view()))));
            if (Run(false, drop, DBError::err_cant_begin_saving) != DBError::err_no_error) {
                fail(DataException(DBError::err_cant_begin_saving));
            }
        }
    }
    // The string-table rows of the new table, under the name it is built
    // under: the old table keeps its own rows until the swap.
    SqlText clear(u"DELETE FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME=");
    clear.CatalogName(temp);
    e = Run(false, clear, DBError::err_invalid_data_in_record);
    if (e != DBError::err_no_error) fail(DataException(e));
    for (const auto& column : stringTableColumns) {
        SqlText insert(u"INSERT INTO RDB$STRINGTABLE_RELATION_FIELDS VALUES (");
        insert.Literal(m_Pending.Temp, u'\'').Raw(u",").Literal(Platform::ToUpper(column), u'\'').Raw(u")");
        e = Run(false, insert, DBError::err_invalid_data_in_record);
        if (e != DBError::err_no_error) fail(DataException(e));
    }

    for (int k = 0; k < in_table.Rows().Count(); ++k) {
        if (AddRecord(in_table.Rows()[k]) != DBError::err_no_error) {
            fail(DataException(k, DBError::err_invalid_data_in_record));
        }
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
    // new table, and for an existing one is the point of no return.
    SqlText state;
    if (m_NewTable) {
        state.Raw(u"DELETE FROM RDB$PENDING_SAVES WHERE TABLE_NAME=").Literal(m_Pending.Table);
    } else {
        state.Raw(u"UPDATE RDB$PENDING_SAVES SET SAVE_STATE=")
            .Literal(Platform::String(1, m_Pending.State))
            .Raw(u" WHERE TABLE_NAME=")
            .Literal(m_Pending.Table);
    }
    e = Run(false, state, DBError::err_invalid_data_in_record);
    if (e != DBError::err_no_error) fail(DataException(e));

    e = DoneSave();
    if (e != DBError::err_no_error) fail(DataException(e));
    m_SaveBegun = false;

    // Reopening.
    m_database->DetachDatabase();
    if (m_database->AttachDatabase(NarrowText(m_File)) != DB::er_ok) throw DataException(DBError::err_database_error);
}

DBError GAuthoring::AddRecord(const Platform::DataRow& Record) {
    SqlText insert(u"INSERT INTO ");
    insert.Identifier(m_CurrentTableTempName).Raw(u" VALUES (");
    bool first = true;
    for (const auto& value : Record.ItemArray()) {
        if (!first) insert.Raw(u", ");
        first = false;
        if (auto literal = ValueLiteral(value)) {
            insert.Raw(*literal);
        } else {
            // A value that cannot be written unchanged makes the row fail
            // like a row the server refuses.
            CancelSave();
            return DBError::err_invalid_data_in_record;
        }
    }
    insert.Raw(u")");
    if (Run(false, insert, DBError::err_invalid_data_in_record) == DBError::err_no_error) return DBError::err_no_error;
    CancelSave();
    return DBError::err_invalid_data_in_record;
}

DBError GAuthoring::AddIndex(const DataIndex& Idx) {
    if (Run(false, IndexStatement(Idx, m_CurrentTableTempName), DBError::err_invalid_data_in_index) ==
        DBError::err_no_error) {
        return DBError::err_no_error;
    }
    CancelSave();
    return DBError::err_invalid_data_in_index;
}

DBError GAuthoring::DoneSave() {
    const DB::EError commit = m_database->CommitTransaction();
    if (commit == DB::er_duplicate_key) return DBError::err_invalid_data_in_index;
    if (commit != DB::er_ok) return DBError::err_saving_table;
    if (m_NewTable) return DBError::err_no_error;
    // The new table and the record of its swap are committed: from here the
    // save rolls forward. A swap that fails now stays recorded and is
    // finished by the next open or save.
    m_PastPointOfNoReturn = true;
    return FinishPendingSave(m_Pending) ? DBError::err_no_error : DBError::err_saving_table;
}

void GAuthoring::CancelSave() {
    try {
        m_database->RollbackTransaction();
        if (!m_SaveBegun || m_PastPointOfNoReturn) return;
        // Undone: the table built by this save (only if it built one) and
        // the record of the save. Calling it again has no further effect.
        if (DiscardBuild(Platform::ToUpper(m_CurrentTableRealName),
                         m_TempCreated ? Platform::ToUpper(m_CurrentTableTempName) : Platform::String())) {
            m_SaveBegun = false;
        }
    } catch (const Platform::Exception&) {
        // The cancel runs while another failure is being reported; a record
        // that it could not remove is undone by the next open or save.
    }
}

void GAuthoring::DeleteTable(const Platform::String& in_TableName) {
    try {
        Run(true, SqlText(u"DROP TABLE ").Identifier(in_TableName), DBError::err_unknown_table);
    } catch (const Platform::ApplicationException&) {
        // Reports nothing in any case.
    }
}

}  // namespace Orvane::Data
