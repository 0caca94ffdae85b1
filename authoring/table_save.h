// The save under way: its names, its path, its data transaction and its
// steps. GAuthoring::Save drives it through the steps a save is made of
// (AddRecords for the rows, AddIndex per index, DoneSave), and CancelSave undoes
// what it built. save_state.h gives the states of its record.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <orvane/authoring/data_exception.h>
#include <orvane/authoring/data_index.h>
#include <orvane/authoring/dberror.h>
#include "authoring/row_binding.h"
#include "authoring/save_record.h"
#include "authoring/transaction_scope.h"
#include <orvane/platform/data_table.h>
#include <orvane/platform/string.h>

#include "db/gparameter.h"

namespace Orvane::DB {
class GPreparedStatement;
}

namespace Orvane::Data {

class SaveProgressReport;
class StatementRunner;

class TableSave {
public:
    // in_AllowInPlace false: an existing table with the same columns is
    // built under a temporary name and swapped in, as one whose columns
    // change (the retry after the table's own unique index refused a row).
    // in_Reattach attaches the session to its file again (between the
    // steps of a swap). in_Blocks: AddRecords sends many rows per statement
    // (row_batch.h). in_Progress (may be null, else it outlives the save)
    // hears of the rows written and of the steps that end the save.
    TableSave(const StatementRunner& in_Runner, const Platform::DataTable& in_Table,
              const std::vector<std::shared_ptr<DataIndex>>* in_Indices, bool in_AllowInPlace,
              std::function<void()> in_Reattach, bool in_Blocks, SaveProgressReport* in_Progress = nullptr);
    ~TableSave();
    TableSave(const TableSave&) = delete;
    TableSave& operator=(const TableSave&) = delete;

    // Everything before the first row: recovery of an earlier save of the
    // table, the probes, the record and the table the rows go into, the
    // data transaction with the string-table rows. Raises DataException
    // (after cancelling) on failure.
    void Begin();
    // One row into the table being filled: in it (or refused) on return.
    DBError AddRecord(const Platform::DataRow& Record);
    // Every row of the table, many per statement where the columns allow
    // (row_batch.h); the same outcome as AddRecord row by row. On failure
    // out_Failed is the position of the first row that AddRecord would have
    // refused, and RefusedByOwnIndex says what it says after AddRecord.
    DBError AddRecords(const Platform::DataRowCollection& in_Rows, int& out_Failed);
    // After the last row: the statement goes, and a table filled in place
    // loses the old indices that the new list does not keep.
    DBError EndRecords();
    DBError AddIndex(const DataIndex& Idx);
    // Commits the data transaction and, for a table built under a
    // temporary name, swaps it in.
    DBError DoneSave();
    // Abandons the save before its point of no return; afterwards nothing.
    void CancelSave();

    // A row of a save in place was refused by one of the table's own
    // unique indices, which the save replaces: the save is to run again
    // with the swap.
    bool RefusedByOwnIndex() const { return m_RefusedByOwnIndex; }
    bool PastPointOfNoReturn() const { return m_PastPointOfNoReturn; }
    // Why the row that failed before anything was sent cannot be written,
    // naming its column; empty for a row that the server refused.
    const std::string& RowProblem() const { return m_RowProblem; }
    // What stands in the way of a swap that could not be finished (an
    // index of another table that has one of the new index names), for the
    // exception's detail; empty when nothing is known.
    const std::string& Detail() const { return m_Detail; }

    // Runs one step of the progress report; an exception from it (a cancel,
    // or the host's own) cancels the save and passes on.
    void Report(const std::function<void(SaveProgressReport&)>& in_Step);

private:
    enum class Path {
        new_table,  // built and filled under its own name
        in_place,   // an existing table with the same columns, filled as it is
        swap,       // built under a temporary name and swapped in
    };

    [[noreturn]] void Fail(DataException in_Error);
    void Probe();
    Platform::String ColumnList(std::vector<Platform::String>& out_StringTableColumns, bool& out_Writable) const;
    void Build(const Platform::String& in_Columns);
    void ChoosePath();
    // Whether filling the table in place would drop one of its indices (the
    // new list does not repeat it exactly).
    bool DropsAnOldIndex();
    void OpenDataTransaction(const std::vector<Platform::String>& in_StringTableColumns);
    // The index statement under its real name is prepared (never run) so
    // that a name the server refuses is found before the old table is
    // touched.
    bool ServerAcceptsName(const SqlText& in_Statement) const;
    // Cancels the save, keeping why for Detail(); err_invalid_data_in_index.
    DBError RefuseIndexName(const Platform::String& in_Name, const char* in_Why);
    // The row's fields as the parameters of row slot in_Slot of
    // m_Parameters (its texts in m_ParameterTexts); false, with RowProblem
    // set, when a value cannot be written unchanged.
    bool BindRow(const Platform::DataRow& in_Row, size_t in_Slot);
    // Prepares the INSERT of the save at its first row; false (the save
    // cancelled) when it cannot be.
    bool PrepareInsert();
    // Executes the INSERT with one row's parameters; a refused row cancels
    // the save.
    DBError InsertRow(std::span<const DB::GParameter> in_Parameters);
    // The in_Rows rows converted into m_Parameters from the start, the first
    // of them row in_First of the table: one block statement, or, when the
    // server refuses it, each row by itself to find the row that fails.
    DBError InsertBlock(size_t in_Rows, int in_First, int& out_Failed);
    // The first in_Rows rows of m_Parameters by themselves, the first of
    // them row in_First of the table.
    DBError InsertRowsSingly(size_t in_Rows, int in_First, int& out_Failed);

    const StatementRunner& m_Runner;
    const std::function<void()> m_Reattach;
    const Platform::DataTable& m_Table;
    const std::vector<std::shared_ptr<DataIndex>>* m_Indices;
    const bool m_AllowInPlace;
    const bool m_Blocks;
    SaveProgressReport* const m_Progress;

    // The table's name as the data table gives it, whether the catalog holds
    // no table of that name, and the name the rows go into.
    Platform::String m_CurrentTableRealName;
    bool m_NewTable = false;
    Platform::String m_CurrentTableTempName;
    Path m_Path = Path::new_table;

    SaveRecord m_Record;
    bool m_SaveBegun = false;            // the record exists: CancelSave has work to do
    bool m_PastPointOfNoReturn = false;  // the table is re-created: the save rolls forward
    bool m_RefusedByOwnIndex = false;
    std::string m_Detail;
    int32_t m_AttachmentId = 0;
    std::optional<TransactionScope> m_Data;

    // The old table's indices (filled in place); those the new list repeats
    // exactly are kept, so the index is neither dropped nor built again.
    std::vector<std::shared_ptr<DataIndex>> m_OldIndices;
    std::vector<bool> m_OldPlain;
    std::vector<std::shared_ptr<DataIndex>> m_Kept;
    std::vector<Platform::String> m_IndexNames;  // upper-cased real names of the indices added so far
    int32_t m_RowCount = 0;

    // The INSERT of the save, prepared at its first row, and the
    // parameters of the row being inserted (texts are views into the narrow
    // texts).
    std::unique_ptr<DB::GPreparedStatement> m_Insert;
    size_t m_ColumnCount = 0;
    std::optional<RowBinding> m_Binding;
    std::string m_RowProblem;
    std::vector<std::string> m_ParameterTexts;
    std::vector<DB::GParameter> m_Parameters;
    // The block statements of AddRecords: one of the full size, and one for
    // a last block of fewer rows.
    std::unique_ptr<DB::GPreparedStatement> m_Block;
    std::unique_ptr<DB::GPreparedStatement> m_LastBlock;
    size_t m_BlockRows = 1;
};

}  // namespace Orvane::Data
