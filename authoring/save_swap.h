// The steps that end a save, shared by the save under way and by the
// recovery of a save that an earlier process left unfinished. Each step is
// one transaction that moves the record on with the work it names
// (save_state.h).
#pragma once

#include "authoring/save_record.h"

namespace Orvane::Data {

class StatementRunner;

namespace SaveSwap {

// Before the point of no return: the table the save built (when the record
// says it built one and it still exists), the string-table rows under its
// name and the record go, in one transaction. The old table is untouched.
bool Undo(const StatementRunner& in_Runner, const SaveRecord& in_Record);

// Filled to re-created, the point of no return: the old table is dropped
// and created again with the new columns, in one transaction that also
// moves the string-table rows and the record on. Tried once (in_Attempts
// 1) by a save, so that a table another user keeps in use makes the save
// fail with the old table as it was; more often by recovery.
bool Recreate(const StatementRunner& in_Runner, SaveRecord& io_Record, int in_Attempts);

// From re-created or copied to the end, each step in its own transaction
// and tried a few times. False when the rows could not be copied; the record
// then says how far the save came, and the next open, load or save of the
// table goes on from there.
bool Forward(const StatementRunner& in_Runner, SaveRecord& io_Record);

}  // namespace SaveSwap

}  // namespace Orvane::Data
