// The swap of a save whose columns change, and the recovery of every save.
// Firebird 3 cannot rename a table and keeps its catalog read-only, so the
// new table replaces the old one by copying: the table is created again with
// the new columns and the rows move into it from the temporary table. A record in
// RDB$PENDING_SAVES, written in the same transaction as each step, says how
// far a save has come and which attachment runs it. Until the swap commits
// the old table is untouched and recovery undoes the save; after the commit
// that gave the table its new columns, recovery finishes it. Only records
// whose attachment is gone are recovered, so a save under way in another
// process is left alone. docs/save.md explains the states.

#include <chrono>
#include <thread>

#include "authoring/cell_reader.h"
#include "authoring/gauthoring.h"
#include "authoring/index_list_text.h"
#include "authoring/index_statement.h"
#include "authoring/save_names.h"
#include "authoring/transaction_scope.h"
#include "db/gfirebird.h"
#include "db/gtable.h"
#include "platform/exceptions.h"

namespace Orvane::Data {

namespace {


// How often the copy after the re-create is tried before the save gives up
// (the record stays and a later open, save or load finishes it).
constexpr int kCopyAttempts = 3;
constexpr auto kCopyRetryDelay = std::chrono::milliseconds(200);

// A record may be finished or undone by this attachment when it is its own
// (one object saves one table at a time, so its own record is left from a
// save that ended), or when its attachment no longer exists. The monitoring
// table lists every attachment of the same user, and of all users for
// SYSDBA; a record of another user is left to that user or to SYSDBA.
constexpr std::u16string_view kRecoverable =
    u"CASE WHEN ATTACHMENT_ID=CURRENT_CONNECTION OR (NOT EXISTS (SELECT 1 FROM MON$ATTACHMENTS WHERE "
    u"MON$ATTACHMENT_ID=RDB$PENDING_SAVES.ATTACHMENT_ID) AND (OWNER_NAME=CURRENT_USER OR CURRENT_USER='SYSDBA')) "
    u"THEN 1 ELSE 0 END";

// One text per row of a result: each cell's null flag and value bytes.
std::vector<std::string> RowImages(const DB::GTable& in_Table) {
    std::vector<std::string> images;
    for (uint32_t r = 0; r < in_Table.RowCount(); ++r) {
        std::string image;
        for (uint32_t c = 0; c < in_Table.ColCount(); ++c) {
            const DB::GCell* cell = CellAt(in_Table, r, c);
            if (cell == nullptr || cell->Data() == nullptr) {
                image += 'N';
                continue;
            }
            image += 'V';
            image.append(reinterpret_cast<const char*>(cell->Data()), cell->Col()->Size());
        }
        images.push_back(std::move(image));
    }
    return images;
}

SqlText PendingRecordWhere(std::u16string_view in_Head, const Platform::String& in_Table) {
    SqlText sql(in_Head);
    sql.Raw(u" WHERE TABLE_NAME=").Literal(in_Table);
    return sql;
}

}  // namespace

DBError GAuthoring::RecordPendingSave(const PendingSave& in_Save) {
    SqlText insert(
        u"INSERT INTO RDB$PENDING_SAVES (TABLE_NAME, TEMP_NAME, SAVE_STATE, COLUMN_LIST, ATTACHMENT_ID, OWNER_NAME) "
        u"VALUES (");
    insert.Literal(in_Save.Table)
        .Raw(u", ")
        .Literal(in_Save.Temp)
        .Raw(u", ")
        .Literal(Platform::String(1, in_Save.State))
        .Raw(u", ")
        .Literal(in_Save.Columns)
        .Raw(u", CURRENT_CONNECTION, CURRENT_USER)");
    return Run(true, insert, DBError::err_invalid_data_in_record);
}

Platform::String GAuthoring::TempIndexName(size_t in_Position) const {
    // Attachment numbers are never reused within a database, and one
    // attachment runs one save at a time: the name is unique in the database.
    return u"IX$OV0_" + Platform::ToString(static_cast<int64_t>(m_AttachmentId)) + u"_" +
           Platform::ToString(static_cast<int64_t>(in_Position));
}

DBError GAuthoring::SameColumns(const Platform::String& in_Table, const Platform::String& in_Other, bool& out_Same) {
    std::vector<std::string> images[2];
    const Platform::String* names[2] = {&in_Table, &in_Other};
    for (int i = 0; i < 2; ++i) {
        DB::GTable result;
        SqlText query(
            u"SELECT RDB$RELATION_FIELDS.RDB$FIELD_NAME, RDB$FIELDS.RDB$FIELD_TYPE, RDB$FIELDS.RDB$FIELD_LENGTH, "
            u"RDB$FIELDS.RDB$FIELD_SCALE, RDB$FIELDS.RDB$FIELD_SUB_TYPE, RDB$FIELDS.RDB$FIELD_PRECISION, "
            u"RDB$FIELDS.RDB$CHARACTER_SET_ID, RDB$FIELDS.RDB$COLLATION_ID, RDB$RELATION_FIELDS.RDB$COLLATION_ID, "
            u"RDB$FIELDS.RDB$DIMENSIONS, RDB$RELATION_FIELDS.RDB$NULL_FLAG, RDB$FIELDS.RDB$NULL_FLAG, "
            u"CASE WHEN RDB$FIELDS.RDB$COMPUTED_BLR IS NULL AND RDB$FIELDS.RDB$DEFAULT_SOURCE IS NULL "
            u"AND RDB$RELATION_FIELDS.RDB$DEFAULT_SOURCE IS NULL THEN 0 ELSE 1 END "
            u"FROM RDB$RELATION_FIELDS, RDB$FIELDS "
            u"WHERE RDB$RELATION_FIELDS.RDB$FIELD_SOURCE=RDB$FIELDS.RDB$FIELD_NAME "
            u"AND RDB$RELATION_FIELDS.RDB$RELATION_NAME=");
        query.CatalogName(*names[i]).Raw(u" ORDER BY RDB$RELATION_FIELDS.RDB$FIELD_POSITION");
        const DBError e = Run(true, query, result, DBError::err_unknown_table);
        if (e != DBError::err_no_error) return e;
        images[i] = RowImages(result);
    }
    out_Same = !images[0].empty() && images[0] == images[1];
    return DBError::err_no_error;
}

DBError GAuthoring::CountDependents(const Platform::String& in_Table, int32_t& out_Count) {
    // Views, procedures and other tables' triggers keep a table from being
    // dropped; its own triggers and computed columns go with it.
    SqlText query(u"SELECT COUNT(*) FROM RDB$DEPENDENCIES WHERE RDB$DEPENDED_ON_NAME=");
    query.CatalogName(in_Table)
        .Raw(u" AND RDB$DEPENDENT_TYPE<>3 AND RDB$DEPENDENT_NAME NOT IN "
             u"(SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME=")
        .CatalogName(in_Table)
        .Raw(u")");
    return Count(true, query, out_Count);
}

bool GAuthoring::RecoverPendingSaves(const Platform::String* in_Table) {
    DB::GTable rows;
    SqlText query(u"SELECT TABLE_NAME, TEMP_NAME, SAVE_STATE, INDEX_LIST, ");
    query.Raw(kRecoverable).Raw(u" FROM RDB$PENDING_SAVES");
    if (Run(true, query, rows, DBError::err_database_error) != DBError::err_no_error) return false;
    const Platform::String wanted = in_Table ? Platform::ToUpper(*in_Table) : Platform::String();
    bool done = true;
    for (uint32_t r = 0; r < rows.RowCount(); ++r) {
        PendingSave save;
        save.Table = Platform::Trim(CellString(CellAt(rows, r, 0)).value_or(Platform::String()));
        save.Temp = Platform::Trim(CellString(CellAt(rows, r, 1)).value_or(Platform::String()));
        const Platform::String state = CellString(CellAt(rows, r, 2)).value_or(Platform::String());
        save.State = state.empty() ? u'?' : state.front();
        auto indices = ParseIndexListText(CellString(CellAt(rows, r, 3)).value_or(Platform::String()));
        save.IndicesReadable = indices.has_value();
        if (indices) save.Indices = std::move(*indices);
        save.Recoverable = CellInt32(CellAt(rows, r, 4)).value_or(0) == 1;
        const bool finished = save.Recoverable && FinishPendingSave(save);
        if (!finished && (in_Table == nullptr || save.Table == wanted)) done = false;
    }
    return done;
}

char16_t GAuthoring::PendingState(const Platform::String& in_Table, bool in_Immediate, bool& out_Recoverable) {
    DB::GTable rows;
    SqlText query(u"SELECT SAVE_STATE, ");
    query.Raw(kRecoverable).Raw(u" FROM RDB$PENDING_SAVES WHERE TABLE_NAME=").CatalogName(in_Table);
    out_Recoverable = false;
    try {
        if (Run(in_Immediate, query, rows, DBError::err_unknown_table) != DBError::err_no_error) return 0;
    } catch (const Platform::ApplicationException&) {
        // A name the server cannot even compare (a byte its character set
        // refuses) names no table with a record; the load reports the name.
        return 0;
    }
    const auto state = CellString(CellAt(rows, 0, 0));
    if (!state || state->empty()) return 0;
    out_Recoverable = CellInt32(CellAt(rows, 0, 1)).value_or(0) == 1;
    return state->front();
}

bool GAuthoring::FinishPendingSave(const PendingSave& in_Save) {
    try {
        // A temporary name that is neither the table's own nor its own with
        // the suffix was not written by the library: nothing of that name is
        // dropped, only the record goes.
        const bool ownTemp = in_Save.Temp == in_Save.Table || in_Save.Temp == in_Save.Table + Platform::String(kTempSuffix);
        if (!ownTemp) return DiscardBuild(in_Save, false);
        // Before the swap the old table is untouched: the save is undone.
        if (in_Save.State != u'S' || in_Save.Temp == in_Save.Table) return DiscardBuild(in_Save, true);
        // Re-created: the table has its new columns and waits for its rows.
        // Without the temporary table there is nothing left to move; without
        // the table (deleted meanwhile) there is nowhere to move it.
        int32_t temps = 0;
        int32_t tables = 0;
        if (CountRelations(in_Save.Temp, temps) != DBError::err_no_error ||
            CountRelations(in_Save.Table, tables) != DBError::err_no_error) {
            return false;
        }
        if (temps == 0 || tables == 0) return DiscardBuild(in_Save, true);
        return CopyRows(in_Save);
    } catch (const Platform::Exception&) {
        // "Internal Error" from a statement of the swap: the record stays and
        // a later open, save or load tries again.
        return false;
    }
}

bool GAuthoring::DiscardBuild(const PendingSave& in_Save, bool in_DropTemp) {
    TransactionScope transaction(*m_database);
    if (!transaction.Open()) return false;
    if (in_DropTemp && !in_Save.Temp.empty()) {
        SqlText query(u"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=");
        query.CatalogName(in_Save.Temp);
        int32_t count = 0;
        if (Count(false, query, count) != DBError::err_no_error) return false;
        if (count != 0 && Run(false, SqlText(u"DROP TABLE ").Identifier(in_Save.Temp), DBError::err_unknown_table) !=
                              DBError::err_no_error) {
            return false;
        }
    }
    if (!in_Save.Temp.empty() && in_Save.Temp != in_Save.Table) {
        SqlText clear(u"DELETE FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME=");
        clear.CatalogName(in_Save.Temp);
        if (Run(false, clear, DBError::err_invalid_data_in_record) != DBError::err_no_error) return false;
    }
    if (Run(false, PendingRecordWhere(u"DELETE FROM RDB$PENDING_SAVES", in_Save.Table),
            DBError::err_invalid_data_in_record) != DBError::err_no_error) {
        return false;
    }
    return transaction.Commit();
}

DBError GAuthoring::DropIndicesOf(const Platform::String& in_Table) {
    DB::GTable indices;
    SqlText query(u"SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE RDB$RELATION_NAME=");
    query.CatalogName(in_Table);
    DBError e = Run(false, query, indices, DBError::err_unknown_table);
    if (e != DBError::err_no_error) return e;
    for (uint32_t r = 0; r < indices.RowCount(); ++r) {
        // The catalog pads the name with blanks; the name itself follows.
        const auto name = CellText(CellAt(indices, r, 0));
        SqlText drop(u"DROP INDEX ");
        drop.Identifier(Platform::FromLatin1(TrimTrailingBlanks(name.value_or(std::string_view()))));
        e = Run(false, drop, DBError::err_invalid_data_in_index);
        if (e != DBError::err_no_error) return e;
    }
    return DBError::err_no_error;
}

DBError GAuthoring::CreateIndices(const std::vector<std::shared_ptr<DataIndex>>& in_Indices,
                                  const Platform::String& in_Table) {
    for (const auto& index : in_Indices) {
        const DBError e = Run(false, IndexStatement(*index, in_Table), DBError::err_invalid_data_in_index);
        if (e != DBError::err_no_error) return e;
    }
    return DBError::err_no_error;
}

DBError GAuthoring::MoveStringTableRows(const Platform::String& in_From, const Platform::String& in_To) {
    SqlText clear(u"DELETE FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME=");
    clear.CatalogName(in_To);
    const DBError e = Run(false, clear, DBError::err_invalid_data_in_record);
    if (e != DBError::err_no_error) return e;
    SqlText move(u"UPDATE RDB$STRINGTABLE_RELATION_FIELDS SET RDB$RELATION_NAME=");
    move.CatalogName(in_To).Raw(u" WHERE RDB$RELATION_NAME=").CatalogName(in_From);
    return Run(false, move, DBError::err_invalid_data_in_record);
}

// Same columns, when the table could not be filled in place (its own unique
// index refused a row): in one transaction the old rows and indices go, the
// new rows come from the temporary table, the real indices are made on the table, the
// string-table rows move, the temporary table is dropped and the record
// removed. A reader sees the old table or the new one, never an empty one;
// a failure leaves the old table exactly as it was.
bool GAuthoring::SwapRows(const PendingSave& in_Save) {
    TransactionScope transaction(*m_database);
    if (!transaction.Open()) return false;
    const bool ok =
        Run(false, SqlText(u"DELETE FROM ").Identifier(in_Save.Table), DBError::err_invalid_data_in_record) ==
            DBError::err_no_error &&
        Run(false, SqlText(u"INSERT INTO ").Identifier(in_Save.Table).Raw(u" SELECT * FROM ").Identifier(in_Save.Temp),
            DBError::err_invalid_data_in_record) == DBError::err_no_error &&
        DropIndicesOf(in_Save.Table) == DBError::err_no_error &&
        CreateIndices(in_Save.Indices, in_Save.Table) == DBError::err_no_error &&
        MoveStringTableRows(in_Save.Temp, in_Save.Table) == DBError::err_no_error &&
        Run(false, SqlText(u"DROP TABLE ").Identifier(in_Save.Temp), DBError::err_unknown_table) ==
            DBError::err_no_error &&
        Run(false, PendingRecordWhere(u"DELETE FROM RDB$PENDING_SAVES", in_Save.Table),
            DBError::err_invalid_data_in_record) == DBError::err_no_error;
    return ok && transaction.Commit();
}

// New columns, first transaction and the first that touches the table: it is
// dropped (with its indices) and created again with the new columns, its
// string-table rows replaced by the new ones, and the record says so (state
// S). A table created in a transaction takes no rows in it, so the rows
// follow in the next one. A failure (the table in use elsewhere) leaves the
// old table as it was.
bool GAuthoring::RecreateTable(const PendingSave& in_Save) {
    TransactionScope transaction(*m_database);
    if (!transaction.Open()) return false;
    SqlText create(u"CREATE TABLE ");
    create.Identifier(in_Save.Table).Raw(u" ").Raw(in_Save.Columns);
    const bool ok =
        Run(false, SqlText(u"DROP TABLE ").Identifier(in_Save.Table), DBError::err_unknown_table) ==
            DBError::err_no_error &&
        Run(false, create, DBError::err_saving_table) == DBError::err_no_error &&
        MoveStringTableRows(in_Save.Temp, in_Save.Table) == DBError::err_no_error &&
        Run(false, PendingRecordWhere(u"UPDATE RDB$PENDING_SAVES SET SAVE_STATE=\"S\"", in_Save.Table),
            DBError::err_invalid_data_in_record) == DBError::err_no_error;
    return ok && transaction.Commit();
}

// New columns, second transaction: rows move from the temporary table, the
// real indices are made, the temporary table is dropped and the record
// removed. It is past the point of no return, so a failure that is not a
// crash is tried again a few times.
bool GAuthoring::CopyRows(const PendingSave& in_Save) {
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kCopyRetryDelay);
        TransactionScope transaction(*m_database);
        if (!transaction.Open()) continue;
        // A record whose index list the library did not write still gets its
        // rows; only the indices it cannot read are left out.
        const bool ok =
            Run(false,
                SqlText(u"INSERT INTO ").Identifier(in_Save.Table).Raw(u" SELECT * FROM ").Identifier(in_Save.Temp),
                DBError::err_invalid_data_in_record) == DBError::err_no_error &&
            CreateIndices(in_Save.Indices, in_Save.Table) == DBError::err_no_error &&
            Run(false, SqlText(u"DROP TABLE ").Identifier(in_Save.Temp), DBError::err_unknown_table) ==
                DBError::err_no_error &&
            Run(false, PendingRecordWhere(u"DELETE FROM RDB$PENDING_SAVES", in_Save.Table),
                DBError::err_invalid_data_in_record) == DBError::err_no_error;
        if (ok && transaction.Commit()) return true;
    }
    return false;
}

}  // namespace Orvane::Data
