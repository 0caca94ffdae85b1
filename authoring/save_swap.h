// The steps that end a save, shared by the save under way and by the
// recovery of a save that an earlier process left unfinished. Each step is
// a transaction of its own that moves the record on with the work it names
// (save_state.h); each can run again after a crash inside it.
#pragma once

#include <functional>
#include <string>

#include "authoring/save_record.h"
#include "authoring/sql_text.h"

namespace Orvane::Data {

class StatementRunner;

namespace SaveSwap {

// Every step below runs on a record that is this attachment's (its own
// save's, or one that recovery claimed) and begins with a change of the
// record that applies only while the record is still this attachment's and
// in the state the step expects (SaveRecords::Move and its kin). A step
// whose record another attachment took or moved on changes nothing.

// Before the point of no return: the table the save built (when the record
// names one and it still exists), the string-table rows under its name and
// the record go. The old table is untouched.
bool Undo(const StatementRunner& in_Runner, SaveRecord& io_Record);

// Filled to decided, the point of no return. Only the record changes, so a
// commit cut short leaves it filled and the save is undone.
bool Decide(const StatementRunner& in_Runner, SaveRecord& io_Record);

// From decided, re-created or copied to the end, each step in its own
// transaction. False when the table could not be given its rows and
// indices; the record then says how far the save came, and the next open,
// load or save of the table goes on from there. in_Reattach attaches the
// session to its file again (handing the record to the new attachment
// before the old one goes): the rows go into the re-created table through a
// fresh attachment, since the embedded engine has been seen to hang on a
// table that one attachment dropped and created again.
bool Forward(const StatementRunner& in_Runner, SaveRecord& io_Record, const std::function<void()>& in_Reattach);

// Runs in_Reattach (nothing to do without one). False when the session could
// not be attached again: the one place where the reattacher's exception,
// its way of saying so, becomes a result.
bool AttachAgain(const std::function<void()>& in_Reattach);

// Makes sure that a table just created is sound. A process killed inside
// the commit of a CREATE TABLE leaves the catalog so that the next table
// created in the file has no columns, or cannot be prepared at all; such a
// table is dropped and created again (in_Columns is its column list;
// without one it is only checked), each time in a step of io_Record.
bool EnsureSound(const StatementRunner& in_Runner, SaveRecord& io_Record, const Platform::String& in_Table,
                 const Platform::String& in_Columns);

// Runs a change of the record (SaveRecords::Move and its kin) in the open
// transaction: true when it changed exactly one row.
bool Changed(const StatementRunner& in_Runner, const SqlText& in_Change);

// Why the record's indices cannot all be made on its table: the first of
// their names that an index of another table has ("the index name X is
// taken by an index of table Y"); empty when none is.
std::string IndexInTheWay(const StatementRunner& in_Runner, const SaveRecord& in_Record);

}  // namespace SaveSwap

}  // namespace Orvane::Data
