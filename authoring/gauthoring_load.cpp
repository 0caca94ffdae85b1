// Loading a whole table into a data table, with progress reports.

#include <chrono>
#include <string>
#include <thread>
#include <type_traits>

#include "authoring/catalog_columns.h"
#include "authoring/catalog_queries.h"
#include <orvane/authoring/gauthoring.h>
#include "authoring/load_rows.h"
#include "authoring/save_record.h"
#include "authoring/save_recovery.h"
#include "authoring/statement_runner.h"
#include "authoring/transaction_scope.h"
#include "db/gtable.h"
#include <orvane/platform/data_table.h>
#include <orvane/platform/exceptions.h>

namespace Orvane::Data {

namespace {

// Column definitions compared by what a load gives the caller.
bool SameDefinitions(const std::vector<CatalogColumn>& in_A, const std::vector<CatalogColumn>& in_B) {
    if (in_A.size() != in_B.size()) {
        return false;
    }
    for (size_t i = 0; i < in_A.size(); ++i) {
        const Platform::DataColumn& a = in_A[i].column;
        const Platform::DataColumn& b = in_B[i].column;
        if (a.ColumnName() != b.ColumnName() || a.DataType() != b.DataType() || a.MaxLength() != b.MaxLength()) {
            return false;
        }
    }
    return true;
}

// How long a load waits for a save that is replacing the table's columns.
constexpr int kLoadAttempts = 50;
constexpr auto kLoadRetryDelay = std::chrono::milliseconds(100);

}  // namespace

enum class GAuthoring::LoadAttempt : int {
    loaded,
    moved,           // a save changed where the table's contents are meanwhile
    failed,          // a statement failed (raised as err_unknown_table at last)
    internal_error,  // a statement gave "Internal Error" (raised as such at last)
};

std::unique_ptr<Platform::DataTable> GAuthoring::Table(const Platform::String& in_TableName) {
    return Table(in_TableName, nullptr);
}

std::unique_ptr<Platform::DataTable> GAuthoring::Table(const Platform::String& in_TableName, LoadProgress in_Progress) {
    m_CancelRequested = false;
    m_database->ClearLastFailure();
    try {
        return LoadTable(in_TableName, in_Progress);
    } catch (Platform::Exception& error) {
        AttachFailure(error);
        throw;
    }
}

std::unique_ptr<Platform::DataTable> GAuthoring::LoadTable(const Platform::String& in_TableName,
                                                           const LoadProgress& in_Progress) {
    // A name that is not a plain identifier names no table this library
    // writes; it is refused before any statement.
    if (!IsPlainIdentifier(in_TableName)) {
        RefuseLoad(Platform::ToUtf8(in_TableName) +
                   " is not a plain identifier (an ASCII letter, then ASCII letters, digits, _ and $), and this "
                   "library handles only tables of such names");
    }
    bool reported = false;
    bool reattached = false;
    std::unique_ptr<Platform::DataTable> table;
    for (int attempt = 0;; ++attempt) {
        // A save past its point of no return whose attachment is gone (or
        // this object's own) is finished first. One that is still under way
        // elsewhere is read where its new rows are (see LoadOnce).
        std::optional<SaveRecord> record;
        if (SaveRecords::ReadOf(*m_Runner, in_TableName, true, record) == DBError::err_no_error && record &&
            record->Recoverable && PastPointOfNoReturn(record->State)) {
            SaveRecovery(*m_Runner, SessionReattacher()).Finish(*record);
        }
        const LoadAttempt outcome = LoadOnce(in_TableName, in_Progress, reported, table);
        // A load cancelled at any point fails, and is not tried again.
        ThrowIfCancelled(DBError::err_unknown_table);
        if (outcome == LoadAttempt::loaded) {
            return table;
        }
        if (outcome == LoadAttempt::failed || outcome == LoadAttempt::internal_error) {
            // Another attachment that dropped and created the table again
            // leaves this one with metadata of a table that no longer exists:
            // preparing a query on it fails. A fresh attachment reads the
            // catalog as it is now; the load is tried once more on it.
            if (reattached) {
                if (outcome == LoadAttempt::internal_error) {
                    throw Platform::ApplicationException("Internal Error");
                }
                throw DataException(DBError::err_unknown_table);
            }
            reattached = true;
            Reattach();
            continue;
        }
        if (attempt + 1 >= kLoadAttempts) {
            throw DataException(DBError::err_database_error);
        }
        std::this_thread::sleep_for(kLoadRetryDelay);
    }
}

namespace {

// Where a load reads: the table itself, or, while a save carries the new
// contents in its temporary table, that table for the columns and rows and
// the name under which the new string-table rows are recorded.
struct LoadSource {
    Platform::String columns;
    Platform::String stringTables;
    // A new table whose first save has not committed: no table yet.
    bool none = false;

    bool operator==(const LoadSource&) const = default;
};

// A table that the catalog knows only under a quoted name in other letter
// cases cannot be read through the plain identifier the caller gave; the
// refusal names the quoted name, so that the caller can tell the user.
void RefuseQuotedName(const StatementRunner& in_Runner, const Platform::String& in_TableName) {
    std::optional<Platform::String> quoted;
    if (Catalog::QuotedRelationName(in_Runner, in_TableName, quoted) != DBError::err_no_error || !quoted) {
        return;
    }
    RefuseLoad("this library handles only plain identifiers, which the database stores in upper case (" +
               Platform::ToUtf8(Platform::ToUpper(in_TableName)) + "); this table exists under the quoted name \"" +
               Platform::ToUtf8(*quoted) + "\"");
}

LoadSource SourceOf(const Platform::String& in_TableName, const std::optional<SaveRecord>& in_Record) {
    if (in_Record && BuildsNewTable(*in_Record)) {
        return {{}, {}, true};
    }
    if (!in_Record || !ReadFromTemporary(in_Record->State)) {
        return {in_TableName, in_TableName};
    }
    // The string-table rows move with the re-creation of the table.
    return {in_Record->Temp, in_Record->State == SaveState::decided ? in_Record->Temp : in_Record->Table};
}

}  // namespace

GAuthoring::LoadAttempt GAuthoring::LoadOnce(const Platform::String& in_TableName, const LoadProgress& in_Progress,
                                             bool& io_Reported, std::unique_ptr<Platform::DataTable>& out_Table) {
    // The statements report "Internal Error" as err_internal_error: the
    // attempt returns it instead of raising it.
    const StatementRunner runner = m_Runner->Reporting();
    const auto failure = [](DBError in_Error) {
        return in_Error == DBError::err_internal_error ? LoadAttempt::internal_error : LoadAttempt::failed;
    };
    // Each progress text is reported once, also when the load is tried again.
    auto progress = [&](const char16_t* in_Text, float in_Fraction) {
        if (in_Progress && !io_Reported) {
            in_Progress(in_Text, in_Fraction);
        }
    };
    progress(u"Preparing...", 0.0f);
    std::optional<SaveRecord> before;
    if (const DBError e = SaveRecords::ReadOf(runner, in_TableName, true, before); e != DBError::err_no_error) {
        return failure(e);
    }
    const LoadSource source = SourceOf(in_TableName, before);
    if (source.none) {
        // As for a table that does not exist.
        Platform::ApplicationException error("Internal Error");
        error.SetDetail("there is no table " + Platform::ToUtf8(Platform::ToUpper(in_TableName)) +
                        " yet: its first save is under way in another attachment");
        throw error;
    }
    auto table = std::make_unique<Platform::DataTable>(in_TableName);
    DBError read = DBError::err_no_error;
    const auto columns = ReadCatalogColumns(runner, source.columns, source.stringTables, &read);
    if (read == DBError::err_internal_error) {
        return LoadAttempt::internal_error;
    }
    if (columns.empty()) {
        RefuseQuotedName(runner, in_TableName);
    }
    for (const auto& column : columns) {
        table->Columns().Add(column.column);
    }
    progress(u"Sending query...", 0.05f);
    io_Reported = true;

    // The state of a save and the rows are read in one snapshot, so that
    // the rows come from where the record says the table's contents are.
    // Each row goes from the fetch straight into the table.
    LoadRowReader rows(*table, columns);
    {
        TransactionScope transaction(*m_database);
        if (!transaction.Open()) {
            return LoadAttempt::failed;
        }
        std::optional<SaveRecord> now;
        if (const DBError e = SaveRecords::ReadOf(runner, in_TableName, false, now); e != DBError::err_no_error) {
            return failure(e);
        }
        if (SourceOf(in_TableName, now) != source) {
            return LoadAttempt::moved;
        }
        if (const DBError e =
                runner.Rows(SqlText(u"SELECT * FROM ").Identifier(source.columns), rows, DBError::err_unknown_table);
            e != DBError::err_no_error) {
            return failure(e);
        }
        // It only read: the rows stand whether its end is a commit or (when
        // the commit is refused) a rollback.
        static_cast<void>(transaction.Commit());
    }
    // A whole save between reading the columns and the rows would pair the
    // old columns with the new rows: the columns are read again to be sure.
    // A value refused meanwhile may be one of such new rows, so it is
    // refused only once the columns are known to be the rows' own.
    const auto again = ReadCatalogColumns(runner, source.columns, source.stringTables, &read);
    if (read == DBError::err_internal_error) {
        return LoadAttempt::internal_error;
    }
    if (!SameDefinitions(columns, again)) {
        return LoadAttempt::moved;
    }
    // Each row loaded reports its progress, in order, on this thread; the
    // fraction counts the query's rows, known once the fetch has ended, so
    // the reports follow the fetch. A refused value ends the load after the
    // reports of the rows before its own.
    if (in_Progress) {
        const float total = static_cast<float>(rows.FetchedRows());
        for (uint32_t r = 0; r < rows.RowCount(); ++r) {
            in_Progress(u"Parsing table...", 0.4f + 0.5f * static_cast<float>(r + 1) / total);
        }
    }
    if (rows.Stopped()) {
        rows.Refuse();
    }
    out_Table = std::move(table);
    return LoadAttempt::loaded;
}

}  // namespace Orvane::Data
