// The record of a save that has begun and not ended: one row of
// RDB$PENDING_SAVES, and every statement the library runs on that table.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <orvane/authoring/data_index.h>
#include <orvane/authoring/dberror.h>
#include "authoring/save_state.h"
#include "authoring/sql_text.h"
#include <orvane/platform/string.h>

namespace Orvane::Data {

class StatementRunner;

struct SaveRecord {
    Platform::String Table;  // upper case
    // The table this save made to build in, upper case: the table's own
    // name for a new table, empty once a save that fills the table in place
    // has dropped the one it compared columns with. A save drops no other
    // table than this one and the table it replaces.
    Platform::String Temp;
    SaveState State = SaveState::building;
    Platform::String Columns;  // the new table's column list, "(ID INTEGER, NAME VARCHAR(40))"
    // The real index definitions that the swap creates on the table; not
    // readable when the record holds a list the library did not write.
    std::vector<std::shared_ptr<DataIndex>> Indices;
    bool IndicesReadable = true;
    // The number of rows the temporary table was filled with (state C on).
    std::optional<int32_t> RowCount;
    // The save's attachment is gone (or is this object's own, which saves
    // one table at a time): recovery may finish or undo the record.
    bool Recoverable = true;
    // The record holds a state or a temporary name that the library does not
    // write: nothing it names is touched, only the record itself goes.
    bool Foreign = false;

    // What the row holds now, as this object last read or wrote it: every
    // change of the record is made only while the row still holds these
    // (a compare-and-set judged by the number of rows it changed).
    std::optional<Platform::String> StoredState;  // the letter as stored; nothing for NULL
    std::optional<int32_t> Attachment;            // ATTACHMENT_ID; nothing for NULL
    // The record names this object's attachment: its save is this object's
    // to go on with, and no other attachment may change it.
    bool Own = true;
};

// The record is of a new table's first save, before its commit: the table
// exists under its own name but holds nothing yet, so that to every other
// attachment there is no table of that name.
inline bool BuildsNewTable(const SaveRecord& in_Record) {
    return !in_Record.Foreign && in_Record.State == SaveState::building && !in_Record.Temp.empty() &&
           in_Record.Temp == in_Record.Table;
}

namespace SaveRecords {

// The bookkeeping table itself, for the bootstrap.
extern const char16_t* const kTableName;
extern const char16_t* const kCreate;
extern const char16_t* const kUniqueIndexName;
extern const char16_t* const kCreateUniqueIndex;

// The record of a save as it begins, with the saving session's attachment
// and user. A unique index on the table name keeps a second record of the
// same table out.
SqlText Insert(const SaveRecord& in_Record);

// Every change below applies only to the record of in_Record's table while
// it is this attachment's and in the state in_Record says (StoredState):
// each is to change exactly one row (StatementRunner::RunCounted), and run
// as the first statement of the step it belongs to, so that the row stays
// locked for the step's transaction: a second attachment that tries to
// change the record meanwhile waits for the step and then finds it changed.
SqlText Move(const SaveRecord& in_Record, SaveState in_To);
// The record stays as it is; only the check and the lock.
SqlText Touch(const SaveRecord& in_Record);
// Filled: the state, the real index list and the number of rows.
SqlText SetFilled(const SaveRecord& in_Record, const Platform::String& in_IndexList, int32_t in_RowCount);
// The table the save builds in (empty: none, or no more).
SqlText SetTemp(const SaveRecord& in_Record, const Platform::String& in_Temp);
SqlText Delete(const SaveRecord& in_Record);
// The record passes to this attachment, only while it still names the
// attachment and state it was read with, that attachment is gone and the
// record's owner is the current user (or the current user is SYSDBA).
SqlText Claim(const SaveRecord& in_Record);
// Every record of attachment in_Previous passes to this attachment (the
// session's own new attachment, while the old one is still attached).
SqlText HandOver(int64_t in_Previous);
// The number of records of attachment in_Previous.
SqlText CountOf(int64_t in_Previous);
// After a successful change: what the row holds now.
void Moved(SaveRecord& io_Record, SaveState in_To);

// Is a name the temporary name of any record?
SqlText CountTemp(const Platform::String& in_Name);

// Every record, or the one of a table (none when there is none); in the
// open transaction unless in_Immediate. A record whose state letter or
// temporary name the library did not write comes back Foreign, with no
// temporary name: nothing is ever run on names read from it.
DBError ReadAll(const StatementRunner& in_Runner, bool in_Immediate, std::vector<SaveRecord>& out_Records);
DBError ReadOf(const StatementRunner& in_Runner, const Platform::String& in_Table, bool in_Immediate,
               std::optional<SaveRecord>& out_Record);

}  // namespace SaveRecords

}  // namespace Orvane::Data
