// The authoring API's entry point: one database file, its tables, their loads and saves.
#pragma once

#include <orvane/authoring/export.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <orvane/authoring/data_exception.h>
#include <orvane/authoring/data_index.h>
#include <orvane/authoring/dberror.h>
#include <orvane/authoring/session_options.h>
#include <orvane/platform/data_column.h>
#include <orvane/platform/data_row.h>
#include <orvane/platform/data_table.h>
#include <orvane/platform/data_type.h>
#include <orvane/platform/string.h>

namespace Orvane::DB {
class GFirebird;
class GTable;
}  // namespace Orvane::DB

namespace Orvane::Data {

class SaveProgressReport;
class StatementRunner;
class TableSave;

// One Firebird database file, opened for authoring: list its tables, read a
// table's columns and indices, load a table, save a table with its indices,
// delete a table, delete the file. Owns one database session for its whole
// life; the destructor detaches it.
class ORVANE_AUTHORING_EXPORT GAuthoring {
public:
    // Called at fixed points of a load with a short text and a fraction 0..1.
    using LoadProgress = std::function<void(const Platform::String& ProgressText, float in_Progress)>;
    // Called at the steps of a save with a short text ("Preparing...",
    // "Writing rows...", "Creating indices...", "Committing...", "Replacing
    // the table..."), the fraction done (0..1, never going back) and whether
    // the save is still before its last call. in_Cancellable is false at the
    // last call, which comes before the save's final commit: until that call
    // returns, a Cancel() or an exception raised by the callback ends the save
    // as a failure that leaves the old table as it was; after it the save
    // finishes without further calls, and a Cancel() may end it past its point
    // of no return (DataException::Outcome).
    using SaveProgress =
        std::function<void(const Platform::String& ProgressText, float in_Progress, bool in_Cancellable)>;

    // Opens an existing database file and makes sure it carries the
    // bookkeeping tables; finishes or undoes a save that an earlier process
    // left unfinished. Raises Platform::Exception "Unable to create Database
    // Object" / "Unable to load Database", or Platform::ApplicationException
    // "Internal Error". in_Options: where the failure log goes and whether
    // the engine's text is printed (by default: the working directory, and
    // nothing printed).
    explicit GAuthoring(const Platform::String& DatabaseFile, const SessionOptions& in_Options = {});
    ~GAuthoring();

    GAuthoring(const GAuthoring&) = delete;
    GAuthoring& operator=(const GAuthoring&) = delete;

    // Creates a new database file and opens it with the options; null when
    // the file cannot be created (for instance because it exists).
    // Exceptions of the constructor pass through.
    [[nodiscard]] static std::unique_ptr<GAuthoring> Create(const Platform::String& DatabaseFile,
                                                            const SessionOptions& in_Options = {});

    // Drops the database file of the object that Database holds (not of this
    // object). True and Database reset on success; false otherwise.
    [[nodiscard]] bool Delete(std::unique_ptr<GAuthoring>& Database);

    // The user tables (names without "RDB$"), in catalog order; empty on failure.
    std::vector<Platform::String> TableNames();

    // The index definitions of a table, each with its direction, activity,
    // expression (an index on an expression has an empty column list) and
    // the constraint it was made for; empty when there are none, the name
    // is not a plain identifier or the catalog cannot be read.
    // DataException(err_internal_error) when the columns of an index on
    // columns cannot be read.
    std::vector<std::shared_ptr<DataIndex>> Indices(const Platform::String& in_TableName);

    // The whole table with its column definitions. Every value is the stored
    // one exactly (a scaled integer as its number, a 64-bit integer as a
    // Decimal, a DATE at midnight, a TIME on 0001-01-01, text decoded by its
    // character set); a value that cannot be read so (a fraction that the
    // column's type cannot hold, a binary BLOB, text of a character set the
    // library does not read, a TIME with a fraction of a second) refuses the
    // load. DataException(err_unknown_table) for a name that is not a plain
    // identifier, a table that the catalog holds only under a quoted name
    // in other letter cases, a value that cannot be read or a table that
    // cannot be read; its Detail() is then an English sentence that names
    // the column and what it holds (or the name and why). "Internal Error"
    // when the query fails also on a fresh attachment. While another attachment's save is between
    // giving the table its new columns and copying its rows, gives the new
    // rows from the table they are built in; never returns that empty table.
    std::unique_ptr<Platform::DataTable> Table(const Platform::String& in_TableName);
    // Table() that reports its progress to in_Progress.
    std::unique_ptr<Platform::DataTable> Table(const Platform::String& in_TableName, LoadProgress in_Progress);

    // Writes the data table with the given indices (null: no index list) as
    // the table of its name, replacing the table if it exists; a descending
    // descriptor becomes a descending index. Raises DataException
    // (err_cant_begin_saving, before any statement, for a name that is not a
    // plain identifier; before any statement that writes, for a table with
    // an index of a constraint, and err_invalid_data_in_index with the
    // descriptor's position for one that names an index of the table with
    // the other direction) or "Internal Error"; a failure leaves the old
    // table as it was, a crash leaves either the old or the new table
    // complete.
    void Save(const Platform::DataTable& in_table, const std::vector<std::shared_ptr<DataIndex>>* in_indices);
    // Save() that reports its steps to in_Progress (see SaveProgress). A
    // cancelled save raises DataException(err_saving_table) whose Detail()
    // says that the operation was cancelled.
    void Save(const Platform::DataTable& in_table, const std::vector<std::shared_ptr<DataIndex>>* in_indices,
              const SaveProgress& in_Progress);

    // Drops the table; reports nothing in any case.
    void DeleteTable(const Platform::String& in_TableName);

    // Cancels the operation that this object runs now, from another thread:
    // safe to call from any thread at any time, and does nothing when no
    // operation runs. The first call asks the server to cancel: a statement
    // it is running fails at once, and the operation fails with its usual
    // error (a save as a failed save; see DataException::Outcome). A second
    // call during the same operation, for a server that does not answer (a
    // stopped one), closes the connection: the operation returns at once and
    // the object is left detached, so that later calls fail until the host
    // opens the database again. An attach under way cannot be cancelled; the
    // session's connect timeout bounds it. A call that comes between two
    // statements of a load or a save is not lost: a save stops at its next
    // step, before its final commit, as a failed save; a load fails once
    // its query is done. Either raises DataException whose Detail() says
    // that the operation was cancelled.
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

    // Gives the exception the text of the session's last logged failure,
    // unless it carries one already.
    void AttachFailure(Platform::Exception& io_Error) const;

    // Detaches the session and attaches it to m_File again, so that it reads
    // the catalog as it is now. DataException(err_database_error) when the
    // file cannot be attached.
    void Reattach();
    // The bookkeeping tables, made when missing.
    void Bootstrap();
    // Detaches the session and attaches it again, touching nothing else
    // (the save under way calls it between its steps). DataException
    // (err_database_error) when the file cannot be attached.
    void ReattachSession();
    std::function<void()> SessionReattacher() {
        return [this] { ReattachSession(); };
    }

    std::vector<Platform::DataColumn> Fields(const Platform::String& in_TableName);
    // The columns of in_Columns, with the string-table columns recorded
    // under in_StringTables (a save's temporary table carries the new
    // columns while the record names it).
    std::vector<Platform::DataColumn> Fields(const Platform::String& in_Columns,
                                             const Platform::String& in_StringTables);
    static Platform::String TypeToString(Platform::DataType type);
    static Platform::DataType StringToType(const Platform::String& Str);

    // The loading steps (gauthoring_load.cpp).
    std::unique_ptr<Platform::DataTable> LoadTable(const Platform::String& in_TableName,
                                                   const LoadProgress& in_Progress);
    // What one load attempt came to (defined in gauthoring_load.cpp).
    enum class LoadAttempt : int;
    // One load attempt; a refusal of what the table holds is raised, a
    // failed statement is returned, so that the caller can attach again.
    LoadAttempt LoadOnce(const Platform::String& in_TableName, const LoadProgress& in_Progress, bool& io_Reported,
                         std::unique_ptr<Platform::DataTable>& out_Table);

    // The steps of a save (gauthoring_save.cpp); the save under way holds
    // its state (table_save.h).
    DBError AddRecord(const Platform::DataRow& Record);
    DBError AddIndex(const DataIndex& Idx);
    DBError DoneSave();
    void CancelSave();
    // One attempt of the save; false when it is to run again with the swap.
    bool SaveOnce(const Platform::DataTable& in_table, const std::vector<std::shared_ptr<DataIndex>>* in_indices,
                  bool in_AllowInPlace, SaveProgressReport* in_Progress);
    // Raises the failure of a cancelled operation when Cancel() was called
    // since the operation began.
    void ThrowIfCancelled(DBError in_Error) const;

    std::unique_ptr<DB::GFirebird> m_database;
    std::unique_ptr<StatementRunner> m_Runner;
    Platform::String m_File;
    std::unique_ptr<TableSave> m_Save;
    // Set by Cancel() and cleared when a load or a save begins, so that a
    // cancel between two statements stops the operation at its next step.
    std::atomic<bool> m_CancelRequested{false};
};

}  // namespace Orvane::Data
