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
#include "authoring/cell_reader.h"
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
    return TransactionScope::Run(in_Runner.Session(), std::forward<Step>(in_Step));
}

// One step of a record: its change first (which holds the record for the
// step), then the work, in one transaction.
template <typename Work>
bool InStep(const StatementRunner& in_Runner, const SqlText& in_Change, Work&& in_Work) {
    return InTransaction(in_Runner, [&] { return Changed(in_Runner, in_Change) && in_Work(); });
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
bool DropIndicesOf(const StatementRunner& in_Runner, const SaveRecord& in_Record, const Platform::String& in_Table) {
    return InStep(in_Runner, SaveRecords::Touch(in_Record), [&] {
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

// Decided to re-created: the old table goes (its indices first, then the
// table alone: a CREATE TABLE in the same commit could take the pages a cut
// DROP freed while the catalog still names them), then the table is made
// again with the new columns and takes the new string-table rows.
bool Recreate(const StatementRunner& in_Runner, SaveRecord& io_Record) {
    // The column list comes from the record: only a list of the shape the
    // library writes becomes a statement.
    const auto columns = CheckedColumnList(io_Record.Columns);
    if (!columns || !DropIndicesOf(in_Runner, io_Record, io_Record.Table) ||
        !InStep(in_Runner, SaveRecords::Touch(io_Record), [&] { return DropIfExists(in_Runner, io_Record.Table); })) {
        return false;
    }
    const bool done = InStep(in_Runner, SaveRecords::Move(io_Record, SaveState::recreated), [&] {
        const SqlText create = CreateTableStatement(io_Record.Table, *columns);
        return Ok(in_Runner.Run(false, create, DBError::err_saving_table)) &&
               Ok(Catalog::MoveStringTableRows(in_Runner, io_Record.Temp, io_Record.Table));
    });
    if (done) {
        SaveRecords::Moved(io_Record, SaveState::recreated);
    }
    return done;
}

// Re-created to copied: the rows and the real indices, in one commit. An
// index that cannot be made keeps the rows out as well: the record stays
// re-created, readers go on reading the temporary table, and the save is
// finished once the index can be made. Only a record whose index list the
// library did not write gets its rows without indices.
bool Copy(const StatementRunner& in_Runner, SaveRecord& io_Record) {
    // A record whose column list the library did not write still gets its
    // rows; only a damaged table cannot be made again without the list.
    const auto columns = CheckedColumnList(io_Record.Columns);
    if (!EnsureSound(in_Runner, io_Record, io_Record.Table, columns.value_or(Platform::String()))) {
        return false;
    }
    const bool done = InStep(in_Runner, SaveRecords::Move(io_Record, SaveState::copied), [&] {
        SqlText insert(u"INSERT INTO ");
        insert.Identifier(io_Record.Table).Raw(u" SELECT * FROM ").Identifier(io_Record.Temp);
        return Ok(in_Runner.Run(false, insert, DBError::err_invalid_data_in_record)) &&
               Ok(Catalog::CreateIndices(in_Runner, io_Record.Indices, io_Record.Table));
    });
    if (done) {
        SaveRecords::Moved(io_Record, SaveState::copied);
    }
    return done;
}

// Copied to the end: the temporary table goes, its indices first, with the
// record.
bool Finish(const StatementRunner& in_Runner, SaveRecord& io_Record) {
    return DropIndicesOf(in_Runner, io_Record, io_Record.Temp) &&
           InStep(in_Runner, SaveRecords::Delete(io_Record), [&] { return DropIfExists(in_Runner, io_Record.Temp); });
}

// A step failed: the save may have been finished meanwhile by another
// attachment that took it over (this session's connection was lost, say,
// and the server let the record go with it). Then the record is gone and
// the table complete.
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

bool Changed(const StatementRunner& in_Runner, const SqlText& in_Change) {
    int64_t rows = 0;
    return Ok(in_Runner.RunCounted(false, in_Change, rows, DBError::err_invalid_data_in_record)) && rows == 1;
}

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

bool EnsureSound(const StatementRunner& in_Runner, SaveRecord& io_Record, const Platform::String& in_Table,
                 const Platform::String& in_Columns) {
    const StatementRunner runner = in_Runner.Reporting();
    for (int round = 0; round <= kCreateRounds; ++round) {
        // A sound new table describes its columns. A damaged one has none,
        // which the session reports as an unknown failure, or names a table
        // id that the engine cannot find when the query is prepared, an
        // internal error.
        DB::GTable result;
        const DBError e =
            runner.Run(true, SqlText(u"SELECT * FROM ").Identifier(in_Table), result, DBError::err_unknown_table);
        if (Ok(e)) {
            return true;
        }
        if ((e != DBError::err_unknown && e != DBError::err_internal_error) || round == kCreateRounds ||
            in_Columns.empty()) {
            return false;
        }
        const bool recreated = InStep(runner, SaveRecords::Touch(io_Record), [&] {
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

bool Undo(const StatementRunner& in_Runner, SaveRecord& io_Record) {
    const StatementRunner runner = in_Runner.Reporting();
    const bool dropsTemp = !io_Record.Temp.empty();
    if (dropsTemp && !DropIndicesOf(runner, io_Record, io_Record.Temp)) {
        return false;
    }
    return InStep(runner, SaveRecords::Delete(io_Record), [&] {
        if (dropsTemp && !DropIfExists(runner, io_Record.Temp)) {
            return false;
        }
        return !dropsTemp || io_Record.Temp == io_Record.Table ||
               Ok(Catalog::ClearStringTableRows(runner, io_Record.Temp));
    });
}

bool Decide(const StatementRunner& in_Runner, SaveRecord& io_Record) {
    const StatementRunner runner = in_Runner.Reporting();
    const bool done = InStep(runner, SaveRecords::Move(io_Record, SaveState::decided), [] { return true; });
    if (done) {
        SaveRecords::Moved(io_Record, SaveState::decided);
    }
    return done;
}

bool Forward(const StatementRunner& in_Runner, SaveRecord& io_Record, const std::function<void()>& in_Reattach) {
    const StatementRunner runner = in_Runner.Reporting();
    if (io_Record.State == SaveState::decided) {
        if (!Recreate(runner, io_Record)) {
            return FinishedElsewhere(runner, io_Record);
        }
        // The record passes to the fresh attachment before the old one goes
        // (GAuthoring::ReattachSession): at no moment does it name an
        // attachment that is gone while its save goes on.
        if (!AttachAgain(in_Reattach)) {
            return false;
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

std::string IndexInTheWay(const StatementRunner& in_Runner, const SaveRecord& in_Record) {
    const StatementRunner runner = in_Runner.Reporting();
    for (const auto& index : in_Record.Indices) {
        SqlText query(u"SELECT RDB$RELATION_NAME FROM RDB$INDICES WHERE RDB$INDEX_NAME=");
        query.CatalogName(index->Name()).Raw(u" AND RDB$RELATION_NAME<>").CatalogName(in_Record.Table);
        DB::GTable result;
        if (!Ok(runner.Run(true, query, result, DBError::err_unknown_table)) || result.RowCount() == 0) {
            continue;
        }
        const auto other = CellString(CellAt(result, 0, 0));
        return "the index name " + Platform::ToUtf8(Platform::ToUpper(index->Name())) + " of table " +
               Platform::ToUtf8(in_Record.Table) + " is taken by an index of table " +
               Platform::ToUtf8(Platform::Trim(other.value_or(Platform::String())));
    }
    return {};
}

}  // namespace SaveSwap

}  // namespace Orvane::Data
