// The bookkeeping table of pending saves: its creation, and the statements that write, change, read and delete a
// record.
#include "authoring/save_record.h"

#include "authoring/cell_reader.h"
#include "authoring/index_list_text.h"
#include "authoring/save_names.h"
#include "authoring/statement_runner.h"
#include "db/gtable.h"

namespace Orvane::Data {

namespace SaveRecords {

const char16_t* const kTableName = u"RDB$PENDING_SAVES";
const char16_t* const kUniqueIndexName = u"RDB$PENDING_SAVES_TABLE";
const char16_t* const kCreateUniqueIndex =
    u"CREATE UNIQUE INDEX RDB$PENDING_SAVES_TABLE ON RDB$PENDING_SAVES (TABLE_NAME)";
const char16_t* const kCreate =
    u"CREATE TABLE RDB$PENDING_SAVES (TABLE_NAME CHAR(31), TEMP_NAME CHAR(31), SAVE_STATE CHAR(1), "
    u"COLUMN_LIST VARCHAR(30000), INDEX_LIST VARCHAR(30000), ATTACHMENT_ID INTEGER, OWNER_NAME CHAR(31), "
    u"FILLED_ROWS INTEGER)";

namespace {

// A record may be finished or undone by this attachment when it is its own
// (one object saves one table at a time, so its own record is left from a
// save that ended), or when its attachment no longer exists. The monitoring
// table lists every attachment of the same user, and of all users for
// SYSDBA; a record of another user is left to that user or to SYSDBA.
constexpr std::u16string_view kRecoverable =
    u"CASE WHEN ATTACHMENT_ID=CURRENT_CONNECTION OR (NOT EXISTS (SELECT 1 FROM MON$ATTACHMENTS WHERE "
    u"MON$ATTACHMENT_ID=RDB$PENDING_SAVES.ATTACHMENT_ID) AND (OWNER_NAME=CURRENT_USER OR CURRENT_USER='SYSDBA')) "
    u"THEN 1 ELSE 0 END";

// The record of in_Record's table, in the state and of the attachment that
// in_Record says it has.
SqlText WhereRecord(SqlText in_Head, const SaveRecord& in_Record, std::u16string_view in_Attachment) {
    in_Head.Raw(u" WHERE TABLE_NAME=").Literal(in_Record.Table).Raw(u" AND SAVE_STATE");
    if (in_Record.StoredState) {
        in_Head.Raw(u"=").Literal(*in_Record.StoredState);
    } else {
        in_Head.Raw(u" IS NULL");
    }
    in_Head.Raw(u" AND ATTACHMENT_ID").Raw(in_Attachment);
    return in_Head;
}

// This attachment's record.
SqlText WhereOwn(SqlText in_Head, const SaveRecord& in_Record) {
    return WhereRecord(std::move(in_Head), in_Record, u"=CURRENT_CONNECTION");
}

Platform::String Number(int64_t in_Value) { return Platform::ToString(in_Value); }

DBError Read(const StatementRunner& in_Runner, bool in_Immediate, const Platform::String* in_Table,
             std::vector<SaveRecord>& out_Records) {
    SqlText query(u"SELECT TABLE_NAME, TEMP_NAME, SAVE_STATE, COLUMN_LIST, INDEX_LIST, FILLED_ROWS, ");
    query.Raw(kRecoverable)
        .Raw(u", ATTACHMENT_ID, CASE WHEN ATTACHMENT_ID=CURRENT_CONNECTION THEN 1 ELSE 0 END FROM RDB$PENDING_SAVES");
    if (in_Table != nullptr) {
        query.Raw(u" WHERE TABLE_NAME=").CatalogName(*in_Table);
    }
    DB::GTable rows;
    const DBError e = in_Runner.Run(in_Immediate, query, rows, DBError::err_unknown_table);
    if (e != DBError::err_no_error) {
        return e;
    }
    out_Records.clear();
    for (uint32_t r = 0; r < rows.RowCount(); ++r) {
        SaveRecord record;
        record.Table = Platform::Trim(CellString(CellAt(rows, r, 0)).value_or(Platform::String()));
        record.Temp = Platform::Trim(CellString(CellAt(rows, r, 1)).value_or(Platform::String()));
        record.StoredState = CellString(CellAt(rows, r, 2));
        const Platform::String letter = Platform::Trim(record.StoredState.value_or(Platform::String()));
        const auto state = letter.size() == 1 ? StateFromLetter(letter.front()) : std::nullopt;
        // Names that the library could not have written are never used.
        if (!state || !IsPlainIdentifier(record.Table) ||
            !(record.Temp.empty() || IsTemporaryNameOf(record.Temp, record.Table))) {
            record.Foreign = true;
            record.Temp.clear();
        }
        record.State = state.value_or(SaveState::building);
        record.Columns = CellString(CellAt(rows, r, 3)).value_or(Platform::String());
        auto indices = ParseIndexListText(CellString(CellAt(rows, r, 4)).value_or(Platform::String()));
        record.IndicesReadable = indices.has_value();
        if (indices) {
            record.Indices = std::move(*indices);
        }
        record.RowCount = CellInt32(CellAt(rows, r, 5));
        record.Recoverable = CellInt32(CellAt(rows, r, 6)).value_or(0) == 1;
        record.Attachment = CellInt32(CellAt(rows, r, 7));
        record.Own = CellInt32(CellAt(rows, r, 8)).value_or(0) == 1;
        out_Records.push_back(std::move(record));
    }
    return DBError::err_no_error;
}

}  // namespace

SqlText Insert(const SaveRecord& in_Record) {
    SqlText insert(
        u"INSERT INTO RDB$PENDING_SAVES (TABLE_NAME, TEMP_NAME, SAVE_STATE, COLUMN_LIST, ATTACHMENT_ID, OWNER_NAME) "
        u"VALUES (");
    insert.Literal(in_Record.Table)
        .Raw(u", ")
        .Literal(in_Record.Temp)
        .Raw(u", ")
        .Literal(Platform::String(1, StateLetter(in_Record.State)))
        .Raw(u", ")
        .Literal(in_Record.Columns)
        .Raw(u", CURRENT_CONNECTION, CURRENT_USER)");
    return insert;
}

SqlText Move(const SaveRecord& in_Record, SaveState in_To) {
    SqlText update(u"UPDATE RDB$PENDING_SAVES SET SAVE_STATE=");
    update.Literal(Platform::String(1, StateLetter(in_To)));
    return WhereOwn(std::move(update), in_Record);
}

SqlText Touch(const SaveRecord& in_Record) {
    return WhereOwn(SqlText(u"UPDATE RDB$PENDING_SAVES SET SAVE_STATE=SAVE_STATE"), in_Record);
}

SqlText SetFilled(const SaveRecord& in_Record, const Platform::String& in_IndexList, int32_t in_RowCount) {
    SqlText update(u"UPDATE RDB$PENDING_SAVES SET SAVE_STATE=");
    update.Literal(Platform::String(1, StateLetter(SaveState::filled)))
        .Raw(u", INDEX_LIST=")
        .Literal(in_IndexList)
        .Raw(u", FILLED_ROWS=")
        .Raw(Number(in_RowCount));
    return WhereOwn(std::move(update), in_Record);
}

SqlText SetTemp(const SaveRecord& in_Record, const Platform::String& in_Temp) {
    SqlText update(u"UPDATE RDB$PENDING_SAVES SET TEMP_NAME=");
    update.Literal(in_Temp);
    return WhereOwn(std::move(update), in_Record);
}

SqlText Delete(const SaveRecord& in_Record) { return WhereOwn(SqlText(u"DELETE FROM RDB$PENDING_SAVES"), in_Record); }

SqlText Claim(const SaveRecord& in_Record) {
    const Platform::String attachment = in_Record.Attachment ? u"=" + Number(*in_Record.Attachment) : u" IS NULL";
    SqlText claim =
        WhereRecord(SqlText(u"UPDATE RDB$PENDING_SAVES SET ATTACHMENT_ID=CURRENT_CONNECTION, OWNER_NAME=CURRENT_USER"),
                    in_Record, attachment);
    // Judged again in the claim's own snapshot: the attachment is gone, and
    // the record is the current user's to take.
    claim.Raw(
        u" AND NOT EXISTS (SELECT 1 FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID=RDB$PENDING_SAVES.ATTACHMENT_ID) "
        u"AND (OWNER_NAME=CURRENT_USER OR CURRENT_USER='SYSDBA')");
    return claim;
}

SqlText HandOver(int64_t in_Previous) {
    SqlText update(u"UPDATE RDB$PENDING_SAVES SET ATTACHMENT_ID=CURRENT_CONNECTION WHERE ATTACHMENT_ID=");
    update.Raw(Number(in_Previous));
    return update;
}

SqlText CountOf(int64_t in_Previous) {
    SqlText query(u"SELECT COUNT(*) FROM RDB$PENDING_SAVES WHERE ATTACHMENT_ID=");
    query.Raw(Number(in_Previous));
    return query;
}

void Moved(SaveRecord& io_Record, SaveState in_To) {
    io_Record.State = in_To;
    io_Record.StoredState = Platform::String(1, StateLetter(in_To));
}

SqlText CountTemp(const Platform::String& in_Name) {
    SqlText query(u"SELECT COUNT(*) FROM RDB$PENDING_SAVES WHERE TEMP_NAME=");
    query.CatalogName(in_Name);
    return query;
}

DBError ReadAll(const StatementRunner& in_Runner, bool in_Immediate, std::vector<SaveRecord>& out_Records) {
    return Read(in_Runner, in_Immediate, nullptr, out_Records);
}

DBError ReadOf(const StatementRunner& in_Runner, const Platform::String& in_Table, bool in_Immediate,
               std::optional<SaveRecord>& out_Record) {
    out_Record.reset();
    std::vector<SaveRecord> records;
    const DBError e = Read(in_Runner, in_Immediate, &in_Table, records);
    if (e == DBError::err_no_error && !records.empty()) {
        out_Record = std::move(records.front());
    }
    return e;
}

}  // namespace SaveRecords

}  // namespace Orvane::Data
