// Firebird 3 cannot rename a table and keeps its catalog read-only, so the
// new table replaces the old one by copying: the table is created again
// with the new columns and the rows move into it from the temporary table.
// A DROP TABLE is not atomic when the process dies inside its commit (the
// catalog row survives the rollback, the pages may not), so no commit drops
// a table that holds the only complete copy of rows: the old table goes when
// the new rows are complete in the temporary table, the temporary table
// once the table holds every row, each in a commit of its own.

#include "authoring/save_swap.h"

#include <chrono>
#include <thread>

#include "authoring/catalog_queries.h"
#include "authoring/column_list.h"
#include "authoring/statement_runner.h"
#include "authoring/transaction_scope.h"
#include "db/gfirebird.h"
#include "platform/exceptions.h"

namespace Orvane::Data {

namespace SaveSwap {

namespace {

// How often a step after the point of no return is tried before the save
// gives up (the record stays and a later open, save or load goes on).
constexpr int kStepAttempts = 3;
constexpr auto kStepRetryDelay = std::chrono::milliseconds(200);

bool Ok(DBError in_Error) { return in_Error == DBError::err_no_error; }

// Runs one step in a transaction of its own; "Internal Error" from one of
// its statements is a failed step like any other.
template <typename Step>
bool InTransaction(const StatementRunner& in_Runner, Step&& in_Step) {
    try {
        TransactionScope transaction(in_Runner.Session());
        if (!transaction.Open()) return false;
        return in_Step() && transaction.Commit();
    } catch (const Platform::ApplicationException&) {
        return false;
    }
}

template <typename Step>
bool WithRetries(const StatementRunner& in_Runner, Step&& in_Step, int in_Attempts = kStepAttempts) {
    for (int attempt = 0; attempt < in_Attempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kStepRetryDelay);
        if (InTransaction(in_Runner, in_Step)) return true;
    }
    return false;
}

bool DropIfExists(const StatementRunner& in_Runner, const Platform::String& in_Name) {
    int32_t count = 0;
    if (!Ok(Catalog::CountRelations(in_Runner, false, in_Name, count))) return false;
    return count == 0 || Ok(in_Runner.Run(false, SqlText(u"DROP TABLE ").Identifier(in_Name), DBError::err_unknown_table));
}

// Re-created to copied: the rows and the real indices. An index that the
// server refuses here does not keep the rows out: they are copied without
// the indices.
bool Copy(const StatementRunner& in_Runner, SaveRecord& io_Record) {
    auto copy = [&](bool in_WithIndices) {
        return WithRetries(in_Runner, [&] {
            SqlText insert(u"INSERT INTO ");
            insert.Identifier(io_Record.Table).Raw(u" SELECT * FROM ").Identifier(io_Record.Temp);
            return Ok(in_Runner.Run(false, insert, DBError::err_invalid_data_in_record)) &&
                   (!in_WithIndices || Ok(Catalog::CreateIndices(in_Runner, io_Record.Indices, io_Record.Table))) &&
                   Ok(in_Runner.Run(false, SaveRecords::SetState(io_Record.Table, SaveState::copied),
                                    DBError::err_invalid_data_in_record));
        });
    };
    const bool done = copy(true) || (!io_Record.Indices.empty() && copy(false));
    if (done) io_Record.State = SaveState::copied;
    return done;
}

// Copied to the end: the temporary table goes with the record.
bool Finish(const StatementRunner& in_Runner, const SaveRecord& in_Record) {
    return WithRetries(in_Runner, [&] {
        return DropIfExists(in_Runner, in_Record.Temp) &&
               Ok(in_Runner.Run(false, SaveRecords::Delete(in_Record.Table), DBError::err_invalid_data_in_record));
    });
}

}  // namespace

bool Undo(const StatementRunner& in_Runner, const SaveRecord& in_Record) {
    return InTransaction(in_Runner, [&] {
        if (!in_Record.Temp.empty() && !DropIfExists(in_Runner, in_Record.Temp)) return false;
        if (!in_Record.Temp.empty() && in_Record.Temp != in_Record.Table &&
            !Ok(Catalog::ClearStringTableRows(in_Runner, in_Record.Temp))) {
            return false;
        }
        return Ok(in_Runner.Run(false, SaveRecords::Delete(in_Record.Table), DBError::err_invalid_data_in_record));
    });
}

bool Recreate(const StatementRunner& in_Runner, SaveRecord& io_Record, int in_Attempts) {
    // The column list comes from the record: only a list of the shape the
    // library writes becomes a statement.
    const auto columns = CheckedColumnList(io_Record.Columns);
    if (!columns) return false;
    const bool done = WithRetries(
        in_Runner,
        [&] {
            SqlText create(u"CREATE TABLE ");
            create.Identifier(io_Record.Table).Raw(u" ").Raw(*columns);
            return DropIfExists(in_Runner, io_Record.Table) &&
                   Ok(in_Runner.Run(false, create, DBError::err_saving_table)) &&
                   Ok(Catalog::MoveStringTableRows(in_Runner, io_Record.Temp, io_Record.Table)) &&
                   Ok(in_Runner.Run(false, SaveRecords::SetState(io_Record.Table, SaveState::recreated),
                                    DBError::err_invalid_data_in_record));
        },
        in_Attempts);
    if (done) io_Record.State = SaveState::recreated;
    return done;
}

bool Forward(const StatementRunner& in_Runner, SaveRecord& io_Record) {
    if (io_Record.State == SaveState::recreated && !Copy(in_Runner, io_Record)) return false;
    // The table is complete from here on; a temporary table that cannot be
    // dropped now is dropped by the next recovery.
    if (io_Record.State == SaveState::copied) Finish(in_Runner, io_Record);
    return io_Record.State == SaveState::copied;
}

}  // namespace SaveSwap

}  // namespace Orvane::Data
