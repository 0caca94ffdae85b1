#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/data_exception.h"
#include "authoring/data_index.h"
#include "authoring/dberror.h"
#include "authoring/sql_text.h"
#include "platform/data_column.h"
#include "platform/data_type.h"
#include "platform/string.h"

namespace DB {
class GFirebird;
class GPreparedStatement;
class GTable;
}  // namespace DB

namespace Platform {
class DataRow;
class DataTable;
}  // namespace Platform

namespace Orvane::Data {

// One Firebird database file, opened for authoring: list its tables, read a
// table's columns and indices, load a table, save a table with its indices,
// delete a table, delete the file. Owns one database session for its whole
// life; the destructor detaches it.
class GAuthoring {
public:
    // Called at fixed points of a load with a short text and a fraction 0..1.
    using LoadProgress = std::function<void(const Platform::String& ProgressText, float in_Progress)>;

    // Opens an existing database file and makes sure it carries the
    // bookkeeping tables; finishes or undoes a save that an earlier process
    // left unfinished. Raises Platform::Exception "Unable to create Database
    // Object" / "Unable to load Database", or Platform::ApplicationException
    // "Internal Error".
    explicit GAuthoring(const Platform::String& DatabaseFile);
    ~GAuthoring();

    GAuthoring(const GAuthoring&) = delete;
    GAuthoring& operator=(const GAuthoring&) = delete;

    // Creates a new database file and opens it; null when the file cannot be
    // created (for instance because it exists). Exceptions of the constructor
    // pass through.
    static std::unique_ptr<GAuthoring> Create(const Platform::String& DatabaseFile);

    // Drops the database file of the object that Database holds (not of this
    // object). True and Database reset on success; false otherwise.
    bool Delete(std::unique_ptr<GAuthoring>& Database);

    // The user tables (names without "RDB$"), in catalog order; empty on failure.
    std::vector<Platform::String> TableNames();

    // The index definitions of a table; empty when there are none, the name
    // is not a plain identifier or the catalog cannot be read. DataException(err_internal_error) when an
    // index's columns cannot be read.
    std::vector<std::shared_ptr<DataIndex>> Indices(const Platform::String& in_TableName);

    // The whole table with its column definitions. DataException
    // (err_unknown_table) for a name that is not a plain identifier or a
    // table that cannot be read, "Internal Error" when the query fails also
    // on a fresh attachment. While another attachment's save is between
    // giving the table its new columns and copying its rows, gives the new
    // rows from the table they are built in; never returns that empty table.
    std::unique_ptr<Platform::DataTable> Table(const Platform::String& in_TableName);
    std::unique_ptr<Platform::DataTable> Table(const Platform::String& in_TableName, LoadProgress in_Progress);

    // Writes the data table with the given indices (null: no index list) as
    // the table of its name, replacing the table if it exists. Raises
    // DataException (err_cant_begin_saving, before any statement, for a
    // name that is not a plain identifier) or "Internal Error"; a failure leaves the old table as it
    // was, a crash leaves either the old or the new table complete.
    void Save(const Platform::DataTable& in_table, const std::vector<std::shared_ptr<DataIndex>>* in_indices);

    // Drops the table; reports nothing in any case.
    void DeleteTable(const Platform::String& in_TableName);

    // Asks the server to cancel the operation that this object runs now
    // (on another thread): the operation then fails with its usual error,
    // a save as a failed save (see DataException::Outcome). Safe to call
    // from any thread at any time; does nothing when no operation runs.
    void Cancel() noexcept;

private:
    friend class GAuthoringTestPeer;

    // The type vocabulary: catalog type name, SQL type name and value type,
    // tied together by position.
    static const std::array<Platform::String, 8> SystemTypesString;
    static const std::array<Platform::String, 8> TypeStrings;
    static const std::array<Platform::DataType, 8> Types;

    // Runs one statement, in a transaction of its own (Immediate) or in the
    // open one; a query's rows land in out_Table. The only place where
    // session results become DBError values; some raise "Internal Error".
    DBError Exec(bool Immediate, const Platform::String& Query, DB::GTable& out_Table);
    DBError Exec(bool Immediate, const Platform::String& Query);
    // Exec of a statement built by SqlText; an unwritable statement is never
    // sent and gives in_Unwritable, the result of a failed statement there.
    DBError Run(bool Immediate, const SqlText& in_Sql, DB::GTable& out_Table, DBError in_Unwritable);
    DBError Run(bool Immediate, const SqlText& in_Sql, DBError in_Unwritable);

    // Gives the exception the text of the session's last logged failure,
    // unless it carries one already.
    void AttachFailure(Platform::Exception& io_Error) const;
    std::unique_ptr<Platform::DataTable> LoadTable(const Platform::String& in_TableName, const LoadProgress& in_Progress);

    // Detaches the session and attaches it to m_File again, so that it reads
    // the catalog as it is now. DataException(err_database_error) when the
    // file cannot be attached.
    void Reattach();

    std::vector<Platform::DataColumn> Fields(const Platform::String& in_TableName);
    static Platform::String TypeToString(Platform::DataType type);
    static Platform::DataType StringToType(const Platform::String& Str);

    // The steps of a save (gauthoring_save.cpp).
    // in_AllowInPlace false: an existing table with the same columns is
    // built under the temporary name and swapped in, as one whose columns
    // change.
    void SaveTable(const Platform::DataTable& in_table, const std::vector<std::shared_ptr<DataIndex>>* in_indices,
                   bool in_AllowInPlace);
    DBError AddRecord(const Platform::DataRow& Record);
    DBError AddIndex(const DataIndex& Idx);
    DBError DoneSave();
    void CancelSave();
    // Runs a COUNT(*) query. Without a readable count the result is
    // err_database_error: an unknown count is never taken for zero.
    DBError Count(bool Immediate, const SqlText& in_Query, int32_t& out_Count);
    // Number of relations named in_Name (compared in upper case).
    DBError CountRelations(const Platform::String& in_Name, int32_t& out_Count);
    // Whether two tables have the same column definitions, so that rows copy
    // between them unchanged.
    DBError SameColumns(const Platform::String& in_Table, const Platform::String& in_Other, bool& out_Same);
    // Database objects other than its own triggers that depend on a table.
    DBError CountDependents(const Platform::String& in_Table, int32_t& out_Count);

    // The record of a save that has begun and not yet ended (gauthoring_swap.cpp,
    // explained in docs/save.md).
    struct PendingSave {
        Platform::String Table;    // upper case
        Platform::String Temp;     // upper case; equal to Table for a new table
        char16_t State = u'B';     // B building, F filled (same columns), C filled (new columns), S re-created
        Platform::String Columns;  // the column list of the new table, "(A INTEGER, ...)"
        // The real index definitions that the swap creates on the table; not
        // readable when the record holds a list the library did not write.
        std::vector<std::shared_ptr<DataIndex>> Indices;
        bool IndicesReadable = true;
        // The save's attachment is gone (or is this object's own, which saves
        // one table at a time): recovery may finish or undo the record.
        bool Recoverable = true;
    };
    void Bootstrap();
    void BootstrapTable(const char16_t* in_Name, const char16_t* in_Create);
    // Finishes or undoes every recorded save whose attachment is gone (only
    // that of in_Table when given). False when the one of in_Table cannot be
    // done now: it failed, or it belongs to a save under way elsewhere.
    bool RecoverPendingSaves(const Platform::String* in_Table);
    bool FinishPendingSave(const PendingSave& in_Save);
    // Undoes a save before its swap: the table it built (when in_DropTemp and
    // it exists), the string-table rows under its temporary name and its
    // record go, in one transaction.
    bool DiscardBuild(const PendingSave& in_Save, bool in_DropTemp);
    // The state of the record of in_Table, 0 when there is none; in the open
    // transaction unless in_Immediate.
    char16_t PendingState(const Platform::String& in_Table, bool in_Immediate, bool& out_Recoverable);
    bool SwapRows(const PendingSave& in_Save);
    bool RecreateTable(const PendingSave& in_Save);
    bool CopyRows(const PendingSave& in_Save);
    DBError RecordPendingSave(const PendingSave& in_Save);
    // In the open transaction: the indices of in_Table dropped; the given
    // indices created on in_Table; the string-table rows of in_From moved to
    // in_To.
    DBError DropIndicesOf(const Platform::String& in_Table);
    DBError CreateIndices(const std::vector<std::shared_ptr<DataIndex>>& in_Indices, const Platform::String& in_Table);
    DBError MoveStringTableRows(const Platform::String& in_From, const Platform::String& in_To);
    // The name under which the save under way builds its index at in_Position.
    Platform::String TempIndexName(size_t in_Position) const;
    // One load attempt: false when a save was replacing the table's columns
    // meanwhile (the caller retries).
    bool LoadOnce(const Platform::String& in_TableName, const LoadProgress& in_Progress, bool& io_Reported,
                  std::unique_ptr<Platform::DataTable>& out_Table);

    bool m_NewTable = false;
    // The data transaction fills the table under its own name: a new table,
    // or an existing one whose columns stay as they are.
    bool m_InPlace = false;
    // A row of a save in place was refused by one of the table's own unique
    // indices, which the save replaces: the save runs again with the swap.
    bool m_RefusedByOwnIndex = false;
    Platform::String m_CurrentTableRealName;
    Platform::String m_CurrentTableTempName;
    std::unique_ptr<DB::GFirebird> m_database;
    Platform::String m_File;

    // The swap of the save under way.
    bool m_SaveBegun = false;           // the temporary name is set: CancelSave has work to do
    bool m_PastPointOfNoReturn = false; // the new table is committed: the save rolls forward
    bool m_TempCreated = false;         // this save created the table it builds
    PendingSave m_Pending;
    int32_t m_AttachmentId = 0;                 // CURRENT_CONNECTION at the start of the save
    std::vector<Platform::String> m_IndexNames; // upper-cased real names of the indices added so far
    // The INSERT of the save under way, prepared at its first row, and the
    // parameters of the row being inserted (views into the narrow texts).
    std::unique_ptr<DB::GPreparedStatement> m_Insert;
    size_t m_ColumnCount = 0;
    std::vector<std::string> m_ParameterTexts;
    std::vector<std::optional<std::string_view>> m_Parameters;
};

}  // namespace Orvane::Data
