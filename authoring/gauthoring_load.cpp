#include <cstring>

#include "authoring/cell_reader.h"
#include "authoring/gauthoring.h"
#include "core/gdatetime.h"
#include "db/gtable.h"
#include "platform/data_table.h"
#include "platform/decimal.h"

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

}  // namespace

std::unique_ptr<Platform::DataTable> GAuthoring::Table(const Platform::String& in_TableName) {
    return Table(in_TableName, nullptr);
}

std::unique_ptr<Platform::DataTable> GAuthoring::Table(const Platform::String& in_TableName, LoadProgress in_Progress) {
    if (in_Progress) in_Progress(u"Preparing...", 0.0f);
    auto table = std::make_unique<Platform::DataTable>(in_TableName);
    for (auto& column : Fields(in_TableName)) table->Columns().Add(std::move(column));
    if (in_Progress) in_Progress(u"Sending query...", 0.05f);

    DB::GTable result;
    SqlText query(u"SELECT * FROM ");
    query.Identifier(in_TableName);
    if (Run(true, query, result, DBError::err_unknown_table) != DBError::err_no_error) {
        throw DataException(DBError::err_unknown_table);
    }
    if (result.RowCount() == 0 || result.ColCount() == 0) return table;

    const uint32_t rowCount = result.RowCount();
    for (uint32_t r = 0; r < rowCount; ++r) {
        Platform::DataRow row = table->NewRow();
        const DB::GRow* source = result.Row(r);
        for (uint32_t c = 0; c < result.ColCount(); ++c) {
            const DB::GCell* cell = source->Cell(c);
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
    return table;
}

}  // namespace Orvane::Data
