// Firebird 3 cannot rename a table and keeps its catalog read-only, so the
// new table replaces the old one by copying: the table is created again
// with the new columns and the rows move into it from the temporary table.
//
// What Firebird does when the process dies inside a commit decides the
// steps (docs/save.md has the details): a cut DROP TABLE can leave the
// table in the catalog without its pages, unreadable, and such a table can
// be dropped again only if it has no index; a cut CREATE TABLE leaves the
// catalog so that the next table created has no columns. So a table loses
// its indices in one commit before it is dropped in the next, no commit
// drops a table that holds the only complete copy of rows, and every table
// created is checked before rows go into it.

#include "authoring/save_swap.h"

#include "authoring/catalog_queries.h"
#include "authoring/column_list.h"
#include "authoring/statement_runner.h"
#include "authoring/transaction_scope.h"
#include "db/gfirebird.h"
#include "db/gtable.h"
#include <orvane/platform/exceptions.h>

namespace Orvane::Data {

namespace SaveSwap {

namespace {

// How often a table created with no columns is dropped and created again.
constexpr int kCreateRounds = 3;

bool Ok(DBError in_Error) { return in_Error == DBError::err_no_error; }

// Runs one step in a transaction of its own. The steps run on a reporting
// runner (StatementRunner::Reporting), so "Internal Error" from one of their
// statements is a failed step like any other.
template <typename Step>
bool InTransaction(const StatementRunner& in_Runner, Step&& in_Step) {
    TransactionScope transaction(in_Runner.Session());
    if (!transaction.Open()) {
        return false;
    }
    return in_Step() && transaction.Commit();
}

bool Exists(const StatementRunner& in_Runner, const Platform::String& in_Name, bool& out_Exists) {
    int32_t count = 0;
    if (!Ok(Catalog::CountRelations(in_Runner, false, in_Name, count))) {
        return false;
    }
    out_Exists = count != 0;
    return true;
}

bool DropIfExists(const StatementRunner& in_Runner, const Platform::String& in_Name) {
    bool exists = false;
    return Exists(in_Runner, in_Name, exists) &&
           (!exists ||
            Ok(in_Runner.Run(false, SqlText(u"DROP TABLE ").Identifier(in_Name), DBError::err_unknown_table)));
}

// The table's indices go in a commit of their own, so that the commit that
// drops the table finds none.
bool DropIndicesOf(const StatementRunner& in_Runner, const Platform::String& in_Table) {
    return InTransaction(in_Runner, [&] {
        bool exists = false;
        if (!Exists(in_Runner, in_Table, exists)) {
            return false;
        }
        if (!exists) {
            return true;
        }
        std::vector<std::shared_ptr<DataIndex>> indices;
        return Ok(Catalog::ReadIndices(in_Runner, false, in_Table, indices)) &&
               Ok(Catalog::DropIndices(in_Runner, indices));
    });
}

bool SetState(const StatementRunner& in_Runner, SaveRecord& io_Record, SaveState in_State) {
    return Ok(
        in_Runner.Run(false, SaveRecords::SetState(io_Record.Table, in_State), DBError::err_invalid_data_in_record));
}

// Decided to re-created: the old table goes (its indices first, then the
// table alone: a CREATE TABLE in the same commit could take the pages a cut
// DROP freed while the catalog still names them), then the table is made
// again with the new columns and takes the new string-table rows.
bool Recreate(const StatementRunner& in_Runner, SaveRecord& io_Record) {
    // The column list comes from the record: only a list of the shape the
    // library writes becomes a statement.
    const auto columns = CheckedColumnList(io_Record.Columns);
    if (!columns || !DropIndicesOf(in_Runner, io_Record.Table) ||
        !InTransaction(in_Runner, [&] { return DropIfExists(in_Runner, io_Record.Table); })) {
        return false;
    }
    const bool done = InTransaction(in_Runner, [&] {
        const SqlText create = CreateTableStatement(io_Record.Table, *columns);
        return Ok(in_Runner.Run(false, create, DBError::err_saving_table)) &&
               Ok(Catalog::MoveStringTableRows(in_Runner, io_Record.Temp, io_Record.Table)) &&
               SetState(in_Runner, io_Record, SaveState::recreated);
    });
    if (done) {
        io_Record.State = SaveState::recreated;
    }
    return done;
}

// Re-created to copied: the rows and the real indices. An index that the
// server refuses here does not keep the rows out: they are copied without
// the indices.
bool Copy(const StatementRunner& in_Runner, SaveRecord& io_Record) {
    // A record whose column list the library did not write still gets its
    // rows; only a damaged table cannot be made again without the list.
    const auto columns = CheckedColumnList(io_Record.Columns);
    if (!EnsureSound(in_Runner, io_Record.Table, columns.value_or(Platform::String()))) {
        return false;
    }
    auto copy = [&](bool in_WithIndices) {
        return InTransaction(in_Runner, [&] {
            SqlText insert(u"INSERT INTO ");
            insert.Identifier(io_Record.Table).Raw(u" SELECT * FROM ").Identifier(io_Record.Temp);
            return Ok(in_Runner.Run(false, insert, DBError::err_invalid_data_in_record)) &&
                   (!in_WithIndices || Ok(Catalog::CreateIndices(in_Runner, io_Record.Indices, io_Record.Table))) &&
                   SetState(in_Runner, io_Record, SaveState::copied);
        });
    };
    const bool done = copy(true) || (!io_Record.Indices.empty() && copy(false));
    if (done) {
        io_Record.State = SaveState::copied;
    }
    return done;
}

// Copied to the end: the temporary table goes, its indices first, with the
// record.
bool Finish(const StatementRunner& in_Runner, const SaveRecord& in_Record) {
    return DropIndicesOf(in_Runner, in_Record.Temp) && InTransaction(in_Runner, [&] {
               return DropIfExists(in_Runner, in_Record.Temp) &&
                      Ok(in_Runner.Run(false, SaveRecords::Delete(in_Record.Table),
                                       DBError::err_invalid_data_in_record));
           });
}

// A step failed: the save may have been finished meanwhile by another
// attachment that took it for one whose process is gone (in the moment in
// which this session attached again). Then the record is gone and the
// table complete.
bool FinishedElsewhere(const StatementRunner& in_Runner, SaveRecord& io_Record) {
    std::optional<SaveRecord> now;
    int32_t tables = 0;
    if (SaveRecords::ReadOf(in_Runner, io_Record.Table, true, now) != DBError::err_no_error || now ||
        Catalog::CountRelations(in_Runner, true, io_Record.Table, tables) != DBError::err_no_error || tables != 1) {
        return false;
    }
    io_Record.State = SaveState::copied;
    return true;
}

}  // namespace

bool AttachAgain(const std::function<void()>& in_Reattach) {
    if (!in_Reattach) {
        return true;
    }
    try {
        in_Reattach();
        return true;
    } catch (const Platform::Exception&) {
        return false;
    }
}

bool EnsureSound(const StatementRunner& in_Runner, const Platform::String& in_Table,
                 const Platform::String& in_Columns) {
    const StatementRunner runner = in_Runner.Reporting();
    for (int round = 0; round <= kCreateRounds; ++round) {
        // A sound new table describes its columns; a damaged one has none,
        // which the session reports as an unknown failure.
        DB::GTable result;
        const DBError e =
            runner.Run(true, SqlText(u"SELECT * FROM ").Identifier(in_Table), result, DBError::err_unknown_table);
        if (Ok(e)) {
            return true;
        }
        if (e != DBError::err_unknown || round == kCreateRounds || in_Columns.empty()) {
            return false;
        }
        const bool recreated = InTransaction(runner, [&] {
            const SqlText create = CreateTableStatement(in_Table, in_Columns);
            return Ok(runner.Run(false, SqlText(u"DROP TABLE ").Identifier(in_Table), DBError::err_unknown_table)) &&
                   Ok(runner.Run(false, create, DBError::err_saving_table));
        });
        if (!recreated) {
            return false;
        }
    }
    return false;
}

bool Undo(const StatementRunner& in_Runner, const SaveRecord& in_Record) {
    const StatementRunner runner = in_Runner.Reporting();
    const bool dropsTemp = !in_Record.Temp.empty();
    if (dropsTemp && !DropIndicesOf(runner, in_Record.Temp)) {
        return false;
    }
    return InTransaction(runner, [&] {
        if (dropsTemp && !DropIfExists(runner, in_Record.Temp)) {
            return false;
        }
        if (dropsTemp && in_Record.Temp != in_Record.Table &&
            !Ok(Catalog::ClearStringTableRows(runner, in_Record.Temp))) {
            return false;
        }
        return Ok(runner.Run(false, SaveRecords::Delete(in_Record.Table), DBError::err_invalid_data_in_record));
    });
}

bool Decide(const StatementRunner& in_Runner, SaveRecord& io_Record) {
    const StatementRunner runner = in_Runner.Reporting();
    const bool done = InTransaction(runner, [&] { return SetState(runner, io_Record, SaveState::decided); });
    if (done) {
        io_Record.State = SaveState::decided;
    }
    return done;
}

bool Forward(const StatementRunner& in_Runner, SaveRecord& io_Record, const std::function<void()>& in_Reattach) {
    const StatementRunner runner = in_Runner.Reporting();
    if (io_Record.State == SaveState::decided) {
        if (!Recreate(runner, io_Record)) {
            return FinishedElsewhere(runner, io_Record);
        }
        // The record names the saving attachment: the fresh one claims it at
        // once, before another attachment takes it for a save whose process
        // is gone.
        if (!AttachAgain(in_Reattach)) {
            return false;
        }
        if (!InTransaction(runner, [&] {
                return Ok(runner.Run(false, SaveRecords::ClaimForThisAttachment(io_Record.Table),
                                     DBError::err_invalid_data_in_record));
            })) {
            return FinishedElsewhere(runner, io_Record);
        }
    }
    if (io_Record.State == SaveState::recreated && !Copy(runner, io_Record)) {
        return FinishedElsewhere(runner, io_Record);
    }
    // The table is complete from here on; a temporary table that cannot be
    // dropped now is dropped by the next recovery.
    if (io_Record.State == SaveState::copied) {
        Finish(runner, io_Record);
    }
    return io_Record.State == SaveState::copied;
}

}  // namespace SaveSwap

}  // namespace Orvane::Data
