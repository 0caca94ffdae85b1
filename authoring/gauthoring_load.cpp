// Loading a whole table into a data table, with progress reports.

#include <chrono>
#include <cstring>
#include <thread>

#include "authoring/cell_reader.h"
#include "authoring/gauthoring.h"
#include "authoring/save_record.h"
#include "authoring/save_recovery.h"
#include "authoring/statement_runner.h"
#include "authoring/transaction_scope.h"
#include "core/gdatetime.h"
#include "db/gtable.h"
#include "platform/data_table.h"
#include "platform/decimal.h"
#include "platform/exceptions.h"

namespace Orvane::Data {

namespace {

template <typename T>
T ReadValue(const std::uint8_t* in_Data) {
    T value;
    std::memcpy(&value, in_Data, sizeof value);
    return value;
}

// The platform value of a non-null cell, by its type tag; DBNull for the
// tags that carry no value (dt_raw, dt_unsupported and unknown tags).
Platform::Value CellValue(const DB::GCell& in_Cell) {
    const std::uint8_t* data = in_Cell.Data();
    switch (in_Cell.Type()) {
        case DB::dt_text:
        case DB::dt_varchar: return *CellString(&in_Cell);
        case DB::dt_double: return ReadValue<double>(data);
        case DB::dt_float: return ReadValue<float>(data);
        case DB::dt_int32: return ReadValue<int32_t>(data);
        case DB::dt_decimal: return Platform::Decimal::FromDouble(ReadValue<double>(data));
        case DB::dt_int16: return ReadValue<int16_t>(data);
        case DB::dt_datetime: {
            // Tenths of seconds are dropped: the value has 0 milliseconds.
            const Vendra::GDateTime when(ReadValue<int64_t>(data));
            return Platform::DateTime(static_cast<int>(when.Year()), static_cast<int>(when.Month()),
                                      static_cast<int>(when.Day()), static_cast<int>(when.Hours()),
                                      static_cast<int>(when.Minutes()), static_cast<int>(when.Seconds()), 0);
        }
        default: return Platform::DBNull{};
    }
}

// Column definitions compared by what a load gives the caller.
bool SameDefinitions(const std::vector<Platform::DataColumn>& in_A, const std::vector<Platform::DataColumn>& in_B) {
    if (in_A.size() != in_B.size()) return false;
    for (size_t i = 0; i < in_A.size(); ++i) {
        if (in_A[i].ColumnName() != in_B[i].ColumnName() || in_A[i].DataType() != in_B[i].DataType() ||
            in_A[i].MaxLength() != in_B[i].MaxLength()) {
            return false;
        }
    }
    return true;
}

// How long a load waits for a save that is replacing the table's columns.
constexpr int kLoadAttempts = 50;
constexpr auto kLoadRetryDelay = std::chrono::milliseconds(100);

}  // namespace

std::unique_ptr<Platform::DataTable> GAuthoring::Table(const Platform::String& in_TableName) {
    return Table(in_TableName, nullptr);
}

std::unique_ptr<Platform::DataTable> GAuthoring::Table(const Platform::String& in_TableName, LoadProgress in_Progress) {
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
    if (!IsPlainIdentifier(in_TableName)) throw DataException(DBError::err_unknown_table);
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
        try {
            if (LoadOnce(in_TableName, in_Progress, reported, table)) return table;
        } catch (const Platform::ApplicationException&) {
            // Another attachment that dropped and created the table again
            // leaves this one with metadata of a table that no longer exists:
            // preparing a query on it fails. A fresh attachment reads the
            // catalog as it is now; the load is tried once more on it.
            if (reattached) throw;
            reattached = true;
            Reattach();
            continue;
        }
        if (attempt + 1 >= kLoadAttempts) throw DataException(DBError::err_database_error);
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

    bool operator==(const LoadSource&) const = default;
};

LoadSource SourceOf(const Platform::String& in_TableName, const std::optional<SaveRecord>& in_Record) {
    if (!in_Record || !ReadFromTemporary(in_Record->State)) return {in_TableName, in_TableName};
    // The string-table rows move with the re-creation of the table.
    return {in_Record->Temp, in_Record->State == SaveState::decided ? in_Record->Temp : in_Record->Table};
}

}  // namespace

bool GAuthoring::LoadOnce(const Platform::String& in_TableName, const LoadProgress& in_Progress, bool& io_Reported,
                          std::unique_ptr<Platform::DataTable>& out_Table) {
    // Each progress text is reported once, also when the load is tried again.
    auto progress = [&](const char16_t* in_Text, float in_Fraction) {
        if (in_Progress && !io_Reported) in_Progress(in_Text, in_Fraction);
    };
    progress(u"Preparing...", 0.0f);
    std::optional<SaveRecord> before;
    if (SaveRecords::ReadOf(*m_Runner, in_TableName, true, before) != DBError::err_no_error) {
        throw DataException(DBError::err_unknown_table);
    }
    const LoadSource source = SourceOf(in_TableName, before);
    auto table = std::make_unique<Platform::DataTable>(in_TableName);
    const auto columns = Fields(source.columns, source.stringTables);
    for (const auto& column : columns) table->Columns().Add(column);
    progress(u"Sending query...", 0.05f);
    io_Reported = true;

    // The state of a save and the rows are read in one snapshot, so that
    // the rows come from where the record says the table's contents are.
    DB::GTable result;
    {
        TransactionScope transaction(*m_database);
        if (!transaction.Open()) throw DataException(DBError::err_unknown_table);
        std::optional<SaveRecord> now;
        if (SaveRecords::ReadOf(*m_Runner, in_TableName, false, now) != DBError::err_no_error) {
            throw DataException(DBError::err_unknown_table);
        }
        if (SourceOf(in_TableName, now) != source) return false;
        if (m_Runner->Run(false, SqlText(u"SELECT * FROM ").Identifier(source.columns), result,
                          DBError::err_unknown_table) != DBError::err_no_error) {
            throw DataException(DBError::err_unknown_table);
        }
        transaction.Commit();
    }
    // A whole save between reading the columns and the rows would pair the
    // old columns with the new rows: the columns are read again to be sure.
    if (!SameDefinitions(columns, Fields(source.columns, source.stringTables))) return false;
    if (result.RowCount() == 0 || result.ColCount() == 0) {
        out_Table = std::move(table);
        return true;
    }
    // A column whose values the result table cannot hold would load as
    // NULL in every row, and a save of what was loaded would write those
    // NULLs over the real values: a load of such values is refused.
    for (uint32_t c = 0; c < result.ColCount(); ++c) {
        if (result.Col(c)->Type() != DB::dt_unsupported) continue;
        bool holdsValues = false;
        for (uint32_t r = 0; r < result.RowCount() && !holdsValues; ++r) {
            holdsValues = result.Row(r)->Cell(c)->Data() != nullptr;
        }
        if (!holdsValues) continue;
        DataException error(DBError::err_unknown_table);
        error.SetDetail("column " + std::string(result.Col(c)->Name().view()) +
                        " holds values of a type this library cannot read");
        throw error;
    }

    const uint32_t rowCount = result.RowCount();
    for (uint32_t r = 0; r < rowCount; ++r) {
        Platform::DataRow row = table->NewRow();
        const DB::GRow* sourceRow = result.Row(r);
        for (uint32_t c = 0; c < result.ColCount(); ++c) {
            const DB::GCell* cell = sourceRow->Cell(c);
            if (cell == nullptr || cell->Data() == nullptr) continue;
            Platform::Value value = CellValue(*cell);
            if (value.IsNull()) continue;
            // The data table converts the value to the column's type or
            // refuses it with an error naming both; the load then fails.
            row.Set(static_cast<int>(c), std::move(value));
        }
        table->Rows().Add(std::move(row));
        if (in_Progress) {
            in_Progress(u"Parsing table...",
                        0.4f + 0.5f * static_cast<float>(r + 1) / static_cast<float>(rowCount));
        }
    }
    out_Table = std::move(table);
    return true;
}

}  // namespace Orvane::Data
