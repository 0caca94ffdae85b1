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
};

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
SqlText SetState(const Platform::String& in_Table, SaveState in_State);
// Filled: the state, the real index list and the number of rows.
SqlText SetFilled(const Platform::String& in_Table, const Platform::String& in_IndexList, int32_t in_RowCount);
// The table the save builds in (empty: none, or no more).
SqlText SetTemp(const Platform::String& in_Table, const Platform::String& in_Temp);
SqlText Delete(const Platform::String& in_Table);
// The record belongs to the session that runs it (after it attached again).
SqlText ClaimForThisAttachment(const Platform::String& in_Table);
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
