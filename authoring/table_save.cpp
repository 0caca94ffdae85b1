// A save of a data table. A new table is built and filled under its own
// name; an existing table whose columns stay is filled in place, its old
// rows deleted in the same transaction; one whose columns change is built
// and filled under a temporary name and then swapped in (save_swap.cpp).
// docs/save.md explains the steps, their transactions and what a crash at
// any point leaves.

#include "authoring/table_save.h"

#include <algorithm>
#include <ctime>
#include <span>

#include "authoring/catalog_queries.h"
#include "authoring/column_list.h"
#include "authoring/index_changes.h"
#include "authoring/index_list_text.h"
#include "authoring/index_statement.h"
#include "authoring/row_batch.h"
#include "authoring/narrow_text.h"
#include "authoring/save_names.h"
#include "authoring/save_progress.h"
#include "authoring/save_recovery.h"
#include "authoring/save_swap.h"
#include "authoring/statement_runner.h"
#include "authoring/row_binding.h"
#include "db/gfirebird.h"
#include "db/gtable.h"
#include <orvane/platform/data_table.h>
#include <orvane/platform/exceptions.h>

namespace Orvane::Data {

namespace {

bool Ok(DBError in_Error) { return in_Error == DBError::err_no_error; }

}  // namespace

TableSave::TableSave(const StatementRunner& in_Runner, const Platform::DataTable& in_Table,
                     const std::vector<std::shared_ptr<DataIndex>>* in_Indices, bool in_AllowInPlace,
                     std::function<void()> in_Reattach, bool in_Blocks, SaveProgressReport* in_Progress)
    : m_Runner(in_Runner),
      m_Reattach(std::move(in_Reattach)),
      m_Table(in_Table),
      m_Indices(in_Indices),
      m_AllowInPlace(in_AllowInPlace),
      m_Blocks(in_Blocks),
      m_Progress(in_Progress),
      m_CurrentTableRealName(in_Table.TableName()) {}

TableSave::~TableSave() { CancelSave(); }

void TableSave::Report(const std::function<void(SaveProgressReport&)>& in_Step) {
    if (m_Progress == nullptr) {
        return;
    }
    try {
        in_Step(*m_Progress);
    } catch (...) {
        CancelSave();
        throw;
    }
}

void TableSave::Fail(DataException in_Error) {
    CancelSave();
    throw in_Error;
}

void TableSave::Begin() {
    // A save of this table that an earlier process left unfinished is
    // finished or undone first; while that cannot be done nothing is saved.
    if (const SaveRecovery recovery(m_Runner, m_Reattach); !recovery.Recover(&m_CurrentTableRealName)) {
        DataException error(DBError::err_cant_begin_saving);
        error.SetDetail(recovery.Obstacle(m_CurrentTableRealName));
        throw error;
    }
    Probe();
    std::vector<Platform::String> stringTableColumns;
    const SqlText columns = ColumnListOf(m_Table, m_Runner.Session().DatabaseDialect(), stringTableColumns);
    if (!columns.Writable()) {
        Fail(DataException(DBError::err_cant_begin_saving));
    }
    Build(columns.Text());
    ChoosePath();
    OpenDataTransaction(stringTableColumns);
}

void TableSave::Probe() {
    const Platform::String& own = m_CurrentTableRealName;
    RelationKind kind = RelationKind::none;
    const DBError e = Catalog::ReadRelationKind(m_Runner, own, kind);
    if (!Ok(e)) {
        m_Runner.Session().RollbackTransaction();
        throw DataException(e);
    }
    // A view writes through to its base tables, a temporary table loses its
    // rows, a system table is the database's own: none is a table this
    // library may replace.
    if (kind == RelationKind::other) {
        throw DataException(DBError::err_cant_begin_saving);
    }
    m_NewTable = kind == RelationKind::none;
    // What the save would do to the old indices is refused before any
    // statement writes.
    if (!m_NewTable) {
        CheckIndexChanges(m_Runner, own, m_Indices);
    }
    m_Path = m_NewTable ? Path::new_table : Path::swap;
    m_Record = SaveRecord{};
    m_Record.Table = Platform::ToUpper(own);
    if (m_NewTable) {
        m_CurrentTableTempName = own;
        m_Record.Temp = m_Record.Table;
        return;
    }
    // The new indices are built under names of this attachment, and the
    // new table under the first free temporary name: never one that a
    // table of the user's or another save has.
    if (!Ok(Catalog::AttachmentId(m_Runner, m_AttachmentId))) {
        throw DataException(DBError::err_cant_begin_saving);
    }
    for (const auto& candidate : TemporaryNameCandidates(m_Record.Table, m_AttachmentId)) {
        bool free = false;
        if (!Ok(Catalog::NameIsFree(m_Runner, candidate, free))) {
            throw DataException(DBError::err_cant_begin_saving);
        }
        if (free) {
            m_CurrentTableTempName = candidate;
            m_Record.Temp = candidate;
            return;
        }
    }
    throw DataException(DBError::err_cant_begin_saving);
}

void TableSave::Build(const Platform::String& in_Columns) {
    // The record goes first, in a transaction of its own: once committed it
    // claims the table, so that a second save of it (from any attachment)
    // is refused. The table the rows go into follows, and the record names
    // it in the same transaction: a record names only a table that its
    // save created.
    m_Record.State = SaveState::building;
    m_Record.Columns = in_Columns;
    const Platform::String temp = m_Record.Temp;
    m_Record.Temp.clear();
    if (!Ok(m_Runner.Run(true, SaveRecords::Insert(m_Record), DBError::err_cant_begin_saving))) {
        throw DataException(DBError::err_cant_begin_saving);
    }
    SaveRecords::Moved(m_Record, SaveState::building);
    m_Record.Own = true;
    m_SaveBegun = true;
    const SqlText create = CreateTableStatement(m_CurrentTableTempName, in_Columns);
    const StatementRunner runner = m_Runner.Reporting();
    if (!TransactionScope::Run(m_Runner.Session(), [&] {
            return SaveSwap::Changed(runner, SaveRecords::SetTemp(m_Record, temp)) &&
                   Ok(m_Runner.Run(false, create, DBError::err_cant_begin_saving));
        })) {
        Fail(DataException(DBError::err_cant_begin_saving));
    }
    m_Record.Temp = temp;
    if (!SaveSwap::EnsureSound(m_Runner, m_Record, m_CurrentTableTempName, in_Columns)) {
        Fail(DataException(DBError::err_cant_begin_saving));
    }
}

bool TableSave::DropsAnOldIndex() {
    std::vector<std::shared_ptr<DataIndex>> indices;
    std::vector<bool> plain;
    if (!Ok(Catalog::ReadIndices(m_Runner, true, m_CurrentTableRealName, indices, &plain))) {
        Fail(DataException(DBError::err_cant_begin_saving));
    }
    for (size_t i = 0; i < indices.size(); ++i) {
        const bool kept = plain[i] && m_Indices != nullptr &&
                          std::any_of(m_Indices->begin(), m_Indices->end(), [&](const auto& in_New) {
                              return in_New && Catalog::SameIndex(*indices[i], *in_New);
                          });
        if (!kept) {
            return true;
        }
    }
    return false;
}

void TableSave::ChoosePath() {
    if (m_NewTable) {
        return;
    }
    const Platform::String& own = m_CurrentTableRealName;
    // Same columns: the table itself is filled in the data transaction, and
    // the table built for the comparison has served its purpose. New
    // columns: the table is dropped and created again, which nothing else
    // in the database may depend on; that is checked now, while the old
    // table is intact.
    bool same = false;
    if (!Ok(Catalog::SameColumns(m_Runner, own, m_CurrentTableTempName, same))) {
        Fail(DataException(DBError::err_cant_begin_saving));
    }
    int32_t dependents = 0;
    if (!Ok(Catalog::CountDependents(m_Runner, own, dependents))) {
        Fail(DataException(DBError::err_cant_begin_saving));
    }
    // A commit cut inside can leave an index it dropped listed without its
    // tree, and an index made in the same commit then loses its tree too;
    // so a table that would lose an index is swapped in instead, where the
    // old table's indices go in a commit of their own. Only a table that
    // others depend on, which cannot be dropped, is then filled in place.
    if (same && m_AllowInPlace && (dependents != 0 || !DropsAnOldIndex())) {
        const StatementRunner runner = m_Runner.Reporting();
        if (!TransactionScope::Run(m_Runner.Session(), [&] {
                return SaveSwap::Changed(runner, SaveRecords::SetTemp(m_Record, Platform::String())) &&
                       Ok(m_Runner.Run(false, SqlText(u"DROP TABLE ").Identifier(m_CurrentTableTempName),
                                       DBError::err_cant_begin_saving));
            })) {
            Fail(DataException(DBError::err_cant_begin_saving));
        }
        m_Record.Temp.clear();
        m_Path = Path::in_place;
        m_CurrentTableTempName = own;
        return;
    }
    if (dependents != 0) {
        Fail(DataException(DBError::err_cant_begin_saving));
    }
}

void TableSave::OpenDataTransaction(const std::vector<Platform::String>& in_StringTableColumns) {
    const Platform::String& own = m_CurrentTableRealName;
    const Platform::String& target = m_CurrentTableTempName;
    m_Data.emplace(m_Runner.Session());
    if (!m_Data->Open()) {
        Fail(DataException(DBError::err_cant_begin_saving));
    }
    if (!m_NewTable) {
        // The old indices are dropped before the new ones are made; one that
        // belongs to a constraint cannot be dropped, so the save is refused
        // now, before anything is filled.
        int32_t constraints = 0;
        const DBError e = Catalog::CountConstraintIndices(m_Runner, own, constraints);
        if (!Ok(e)) {
            Fail(DataException(e));
        }
        if (constraints != 0) {
            Fail(DataException(DBError::err_cant_begin_saving));
        }
    }
    // The string-table rows of the new table, under the name it is filled
    // under: a table whose columns change keeps its own rows until the swap.
    DBError e = Catalog::ClearStringTableRows(m_Runner, target);
    for (size_t i = 0; Ok(e) && i < in_StringTableColumns.size(); ++i) {
        e = Catalog::AddStringTableRow(m_Runner, target, in_StringTableColumns[i]);
    }
    if (!Ok(e)) {
        Fail(DataException(e));
    }

    if (m_Path == Path::in_place) {
        if (!Ok(Catalog::ReadIndices(m_Runner, false, own, m_OldIndices, &m_OldPlain))) {
            Fail(DataException(DBError::err_saving_table));
        }
        if (!Ok(m_Runner.Run(false, SqlText(u"DELETE FROM ").Identifier(own), DBError::err_saving_table))) {
            Fail(DataException(DBError::err_saving_table));
        }
    }
    m_ColumnCount = static_cast<size_t>(m_Table.Columns().Count());
    m_ParameterTexts.assign(m_ColumnCount, std::string());
    m_Parameters.assign(m_ColumnCount, DB::GNull{});
}

bool TableSave::PrepareInsert() {
    if (m_Insert) {
        return true;
    }
    // One INSERT per save, prepared at its first row, inside the data
    // transaction; the parameters follow the columns in their order.
    SqlText insert(u"INSERT INTO ");
    insert.Identifier(m_CurrentTableTempName).Raw(u" VALUES (");
    for (size_t i = 0; i < m_ColumnCount; ++i) {
        insert.Raw(i == 0 ? u"?" : u", ?");
    }
    insert.Raw(u")");
    if (!insert.Writable() || m_Runner.Session().PrepareStatement(NarrowText(insert.Text()), m_Insert) != DB::er_ok ||
        m_Insert->DescribedParameters().size() != m_ColumnCount) {
        CancelSave();
        return false;
    }
    // Each value goes in its column's storage as the server described it.
    m_Binding.emplace(m_Table, m_Insert->DescribedParameters());
    return true;
}

bool TableSave::BindRow(const Platform::DataRow& in_Row, size_t in_Slot) {
    const size_t first = in_Slot * m_ColumnCount;
    if (m_Binding->Bind(in_Row, m_Parameters.data() + first, m_ParameterTexts.data() + first)) {
        return true;
    }
    m_RowProblem = m_Binding->Problem();
    return false;
}

DBError TableSave::InsertRow(std::span<const DB::GParameter> in_Parameters) {
    const DB::EError result = m_Runner.Session().ExecutePrepared(*m_Insert, in_Parameters);
    if (result == DB::er_ok) {
        ++m_RowCount;
        return DBError::err_no_error;
    }
    // Until the commit the old unique indices still hold; a row that only
    // they refuse is checked against the new indices alone when the rows
    // are built under a temporary name.
    m_RefusedByOwnIndex = result == DB::er_duplicate_key && m_Path == Path::in_place;
    CancelSave();
    return DBError::err_invalid_data_in_record;
}

DBError TableSave::AddRecord(const Platform::DataRow& Record) {
    if (!PrepareInsert()) {
        return DBError::err_invalid_data_in_record;
    }
    // A value that cannot be written unchanged makes the row fail like a
    // row the server refuses, before anything is sent.
    if (!BindRow(Record, 0)) {
        CancelSave();
        return DBError::err_invalid_data_in_record;
    }
    return InsertRow(std::span<const DB::GParameter>(m_Parameters.data(), m_ColumnCount));
}

DBError TableSave::InsertRowsSingly(size_t in_Rows, int in_First, int& out_Failed) {
    for (size_t row = 0; row < in_Rows; ++row) {
        const DBError e =
            InsertRow(std::span<const DB::GParameter>(m_Parameters.data() + row * m_ColumnCount, m_ColumnCount));
        if (e != DBError::err_no_error) {
            out_Failed = in_First + static_cast<int>(row);
            return e;
        }
    }
    return DBError::err_no_error;
}

DBError TableSave::InsertBlock(size_t in_Rows, int in_First, int& out_Failed) {
    if (in_Rows < 2) {
        return InsertRowsSingly(in_Rows, in_First, out_Failed);
    }
    // A statement per block size, prepared when first needed: the full one
    // for every block, one more for a last block of fewer rows.
    std::unique_ptr<DB::GPreparedStatement>& block = in_Rows == m_BlockRows ? m_Block : m_LastBlock;
    DB::GFirebird& session = m_Runner.Session();
    if (block && block->ParameterCount() != in_Rows * m_ColumnCount) {
        session.FreeStatement(block);
    }
    if (!block) {
        const SqlText text =
            BlockStatement(m_Insert->DescribedParameters(), m_CurrentTableTempName, in_Rows, session.DatabaseDialect());
        if (m_Runner.Prepare(text, block) != DB::er_ok || block->ParameterCount() != in_Rows * m_ColumnCount) {
            // The rows go one at a time from here on.
            session.FreeStatement(block);
            m_BlockRows = 1;
            return InsertRowsSingly(in_Rows, in_First, out_Failed);
        }
    }
    bool retry = false;
    const DB::EError result = session.TryExecutePrepared(
        *block, std::span<const DB::GParameter>(m_Parameters.data(), in_Rows * m_ColumnCount), retry);
    if (result == DB::er_ok) {
        m_RowCount += static_cast<int32_t>(in_Rows);
        return DBError::err_no_error;
    }
    if (!retry) {
        // Cancelled, or the connection is gone: the block's first row is
        // where the save stopped.
        out_Failed = in_First;
        CancelSave();
        return DBError::err_invalid_data_in_record;
    }
    // The server undid the whole block (its statement savepoint): its rows
    // go again one at a time, and the first that fails fails the save as
    // AddRecord would.
    return InsertRowsSingly(in_Rows, in_First, out_Failed);
}

DBError TableSave::AddRecords(const Platform::DataRowCollection& in_Rows, int& out_Failed) {
    const int count = in_Rows.Count();
    if (count == 0) {
        return DBError::err_no_error;
    }
    if (!PrepareInsert()) {
        out_Failed = 0;
        return DBError::err_invalid_data_in_record;
    }
    m_BlockRows = m_Blocks ? RowsPerBlock(m_Insert->DescribedParameters(), m_CurrentTableTempName,
                                          m_Runner.Session().DatabaseDialect())
                           : 1;
    if (m_BlockRows < 2) {
        for (int k = 0; k < count; ++k) {
            if (AddRecord(in_Rows[k]) != DBError::err_no_error) {
                out_Failed = k;
                return DBError::err_invalid_data_in_record;
            }
            Report([&](SaveProgressReport& io_Progress) { io_Progress.RowsWritten(k + 1); });
        }
        return DBError::err_no_error;
    }
    const size_t room = m_BlockRows * m_ColumnCount;
    if (m_Parameters.size() < room) {
        m_Parameters.resize(room, DB::GNull{});
        m_ParameterTexts.resize(room);
    }
    int first = 0;
    size_t pending = 0;
    for (int k = 0; k < count; ++k) {
        if (!BindRow(in_Rows[k], pending)) {
            // The rows before it go first: one of them may be the one that
            // fails.
            const DBError e = InsertRowsSingly(pending, first, out_Failed);
            if (e != DBError::err_no_error) {
                return e;
            }
            out_Failed = k;
            CancelSave();
            return DBError::err_invalid_data_in_record;
        }
        if (++pending == m_BlockRows) {
            const DBError e = InsertBlock(pending, first, out_Failed);
            if (e != DBError::err_no_error) {
                return e;
            }
            first = k + 1;
            pending = 0;
            Report([&](SaveProgressReport& io_Progress) { io_Progress.RowsWritten(first); });
        }
    }
    const DBError e = InsertBlock(pending, first, out_Failed);
    if (e == DBError::err_no_error) {
        Report([count](SaveProgressReport& io_Progress) { io_Progress.RowsWritten(count); });
    }
    return e;
}

DBError TableSave::EndRecords() {
    m_Runner.Session().FreeStatement(m_Insert);
    m_Runner.Session().FreeStatement(m_Block);
    m_Runner.Session().FreeStatement(m_LastBlock);
    if (m_Path != Path::in_place) {
        return DBError::err_no_error;
    }
    // The old indices that the new list repeats exactly stay as they are
    // (only an ascending, active index on columns is what a definition
    // describes); the others go in the same transaction as the rows.
    m_Kept.clear();
    std::vector<std::shared_ptr<DataIndex>> dropped;
    for (size_t i = 0; i < m_OldIndices.size(); ++i) {
        const auto& old = m_OldIndices[i];
        const bool listed = m_OldPlain[i] && m_Indices != nullptr &&
                            std::any_of(m_Indices->begin(), m_Indices->end(), [&](const auto& in_New) {
                                return in_New && Catalog::SameIndex(*old, *in_New);
                            });
        (listed ? m_Kept : dropped).push_back(old);
    }
    if (!Ok(Catalog::DropIndices(m_Runner, dropped))) {
        CancelSave();
        return DBError::err_saving_table;
    }
    return DBError::err_no_error;
}

DBError TableSave::RefuseIndexName(const Platform::String& in_Name, const char* in_Why) {
    // As the server refuses such a CREATE INDEX, with the reason for the
    // caller to show.
    m_Detail = "the index name " + Platform::ToUtf8(in_Name) + " " + in_Why;
    CancelSave();
    return DBError::err_invalid_data_in_index;
}

bool TableSave::ServerAcceptsName(const SqlText& in_Statement) const {
    std::unique_ptr<DB::GPreparedStatement> statement;
    DB::GFirebird& session = m_Runner.Session();
    const bool accepted = session.PrepareStatement(NarrowText(in_Statement.Text()), statement) == DB::er_ok;
    session.FreeStatement(statement);
    return accepted;
}

DBError TableSave::AddIndex(const DataIndex& Idx) {
    // The statement under the index's own name decides whether the index can
    // be written at all. The server reads its text when it is prepared, so
    // a name it refuses (a reserved word, more than 31 characters) is found
    // here, before the old table is touched; a name of the shape of the
    // library's temporary index names is refused too, since it could meet
    // one of them in the swap.
    const SqlText real = IndexStatement(Idx, m_CurrentTableTempName);
    if (!real.Writable() || IsTemporaryIndexName(Idx.Name()) || !ServerAcceptsName(real)) {
        CancelSave();
        return DBError::err_invalid_data_in_index;
    }
    const Platform::String name = Platform::ToUpper(Idx.Name());
    // A name that comes twice in the list is refused as the server would
    // refuse the second CREATE INDEX.
    if (std::find(m_IndexNames.begin(), m_IndexNames.end(), name) != m_IndexNames.end()) {
        return RefuseIndexName(name, "comes twice in the index list");
    }
    m_IndexNames.push_back(name);
    if (m_Path != Path::swap) {
        const bool kept = std::any_of(m_Kept.begin(), m_Kept.end(),
                                      [&](const auto& in_Old) { return Catalog::SameIndex(*in_Old, Idx); });
        // A CREATE INDEX that the server refuses (an index over a column the
        // table lacks, a key too long) is that index's refusal.
        if (kept || Ok(m_Runner.Reporting().Run(false, real, DBError::err_invalid_data_in_index))) {
            return DBError::err_no_error;
        }
        CancelSave();
        return DBError::err_invalid_data_in_index;
    }
    // A table whose columns change keeps its indices until the swap, so the
    // new one is made under a temporary name: its rows are checked now, and
    // its name must be free in the swap. Another table's index of that name
    // is refused here as the server would refuse the CREATE INDEX.
    int32_t count = 0;
    if (!Ok(Catalog::CountIndexNameElsewhere(m_Runner, name, m_CurrentTableRealName, count))) {
        CancelSave();
        return DBError::err_invalid_data_in_index;
    }
    if (count != 0) {
        return RefuseIndexName(name, "is taken by an index of another table");
    }
    const SqlText temporary =
        IndexStatement(Idx, TemporaryIndexName(m_AttachmentId, m_IndexNames.size() - 1), m_CurrentTableTempName);
    if (Ok(m_Runner.Reporting().Run(false, temporary, DBError::err_invalid_data_in_index))) {
        return DBError::err_no_error;
    }
    CancelSave();
    return DBError::err_invalid_data_in_index;
}

DBError TableSave::DoneSave() {
    // The record moves on in the same transaction: its commit completes a
    // save in place; for a swap it says that the built table is complete.
    SqlText state;
    if (m_Path == Path::swap) {
        // The real index definitions go into the record: the swap makes
        // them on the table under their own names.
        m_Record.Indices.clear();
        if (m_Indices != nullptr) {
            m_Record.Indices = *m_Indices;
        }
        const auto list = IndexListText(m_Record.Indices);
        if (!list) {
            return DBError::err_invalid_data_in_index;
        }
        m_Record.RowCount = m_RowCount;
        state = SaveRecords::SetFilled(m_Record, *list, m_RowCount);
    } else {
        state = SaveRecords::Delete(m_Record);
    }
    if (!SaveSwap::Changed(m_Runner.Reporting(), state)) {
        return DBError::err_saving_table;
    }

    Report([this](SaveProgressReport& io_Progress) { io_Progress.Committing(m_Path != Path::swap); });
    const DB::EError commit = m_Data->TryCommit();
    if (commit == DB::er_duplicate_key) {
        return DBError::err_duplicate_key;
    }
    if (commit != DB::er_ok) {
        return DBError::err_saving_table;
    }
    m_Data.reset();
    if (m_Path != Path::swap) {
        m_SaveBegun = false;
        return DBError::err_no_error;
    }
    // The new table is complete under its temporary name and the old one is
    // untouched. The commit that says the save goes forward from here is the
    // point of no return; after it the table is replaced, now or, failing
    // that, at the next open, save or load of the table.
    SaveRecords::Moved(m_Record, SaveState::filled);
    Report([](SaveProgressReport& io_Progress) { io_Progress.Replacing(); });
    if (!SaveSwap::Decide(m_Runner, m_Record)) {
        return DBError::err_saving_table;
    }
    m_PastPointOfNoReturn = true;
    if (!SaveSwap::Forward(m_Runner, m_Record, m_Reattach)) {
        // Why the rows could not be given their indices, when another
        // table's index is what stands in the way.
        m_Detail = SaveSwap::IndexInTheWay(m_Runner, m_Record);
        return DBError::err_saving_table;
    }
    m_SaveBegun = false;
    return DBError::err_no_error;
}

void TableSave::CancelSave() {
    try {
        // The statements go first: the table they insert into may be dropped.
        m_Runner.Session().FreeStatement(m_Insert);
        m_Runner.Session().FreeStatement(m_Block);
        m_Runner.Session().FreeStatement(m_LastBlock);
        m_Data.reset();
        m_Runner.Session().RollbackTransaction();
        if (!m_SaveBegun || m_PastPointOfNoReturn) {
            return;
        }
        // Undone: the table built by this save and its record. Calling it
        // again has no further effect.
        if (SaveSwap::Undo(m_Runner, m_Record)) {
            m_SaveBegun = false;
        }
    } catch (const Platform::Exception&) {
        // The cancel runs while another failure is being reported; a record
        // that it could not remove is undone by the next open or save.
    }
}

}  // namespace Orvane::Data
