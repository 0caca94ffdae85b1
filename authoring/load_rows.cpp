// A load's rows from the fetch buffer into the data table: the common kinds read directly, the others through a
// result table cell, each value refused exactly as a cell-by-cell conversion refuses it.
#include "authoring/load_rows.h"

#include <cstring>
#include <type_traits>
#include <utility>

#include "authoring/cell_value.h"
#include <orvane/authoring/data_exception.h>
#include <orvane/authoring/dberror.h>
#include <orvane/platform/exceptions.h>

namespace Orvane::Data {

namespace {

// The platform's type name without its namespace: "Int16".
std::string ShortTypeName(Platform::DataType in_Type) {
    const std::string name = Platform::ToUtf8(Platform::DataTypeName(in_Type));
    return name.substr(name.find('.') + 1);
}

// Refuses the load of a value that the column's type cannot hold.
[[noreturn]] void RefuseMismatch(const CatalogColumn& in_Column, const Platform::Value& in_Value) {
    const Platform::DataType type = in_Column.column.DataType();
    const bool integral =
        type == Platform::DataType::Int16 || type == Platform::DataType::Int32 || type == Platform::DataType::UInt32;
    const std::string holds =
        in_Value.Kind() == Platform::DataType::Decimal && integral && !in_Value.AsDecimal().IsIntegral()
            ? " values with fractions"
            : " values such as " + Platform::ToUtf8(in_Value.ToString());
    RefuseLoad("column " + Platform::ToUtf8(in_Column.column.ColumnName()) + " holds " + in_Column.DeclaredType() +
               holds + ", which its " + ShortTypeName(type) + " column type cannot hold");
}

template <typename T>
T FieldValue(const DB::GField& in_Field) {
    T value;
    std::memcpy(&value, in_Field.m_Data, sizeof value);
    return value;
}

// The text of an 8-bit text field as a result table cell gives it: up to
// its first zero byte. A zero byte that ends the value early makes it
// unreadable: in a fixed-length text (padded with blanks) any zero byte;
// in a varying text one that other bytes than zeros follow.
std::optional<std::string_view> EightBitText(const DB::GField& in_Field, bool in_Fixed) {
    const std::string_view all(reinterpret_cast<const char*>(in_Field.m_Data), in_Field.m_Length);
    const void* zero = std::memchr(all.data(), 0, all.size());
    if (zero == nullptr) {
        return all;
    }
    const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(zero) - all.data());
    if (in_Fixed) {
        return std::nullopt;
    }
    for (std::size_t i = end + 1; i < all.size(); ++i) {
        if (all[i] != '\0') {
            return std::nullopt;
        }
    }
    return all.substr(0, end);
}

constexpr std::uint32_t kUnitsPerDay = 24u * 60 * 60 * 10000;

constexpr const char* kZeroByteProblem = "text with a zero byte inside a value, which this library cannot read";

}  // namespace

void RefuseLoad(std::string in_Detail) {
    DataException error(DBError::err_unknown_table);
    error.SetDetail(std::move(in_Detail));
    throw error;
}

LoadRowReader::LoadRowReader(Platform::DataTable& io_Table, const std::vector<CatalogColumn>& in_Columns)
    : m_Table(io_Table), m_Catalog(in_Columns) {}

LoadRowReader::~LoadRowReader() = default;

bool LoadRowReader::Columns(std::span<const DB::GColumnInfo> in_Columns) {
    try {
        m_Reads.clear();
        m_Cells.Clear();
        for (const DB::GColumnInfo& column : in_Columns) {
            Read read = Read::cell;
            switch (column.m_Type) {
                case DB::dt_text: read = Read::fixed_text; break;
                case DB::dt_varchar: read = Read::varying_text; break;
                case DB::dt_int32: read = Read::int32; break;
                case DB::dt_int16: read = Read::int16; break;
                case DB::dt_double: read = Read::real; break;
                case DB::dt_float: read = Read::single; break;
                case DB::dt_boolean: read = Read::boolean; break;
                case DB::dt_datetime: read = Read::stamp; break;
                default: break;
            }
            m_Reads.push_back(read);
            m_Cells.AddCol(column.m_Name, column.m_Type, column.m_Size);
        }
        m_CellRow = m_Cells.AddRow();
        m_Days.assign(m_Reads.size(), Day{});
        m_Appender.emplace(m_Table);
        return true;
    } catch (...) {
        m_Failure = std::current_exception();
        return false;
    }
}

bool LoadRowReader::Row(std::span<const DB::GField> in_Fields) {
    ++m_Fetched;
    if (m_Failure) {
        return true;
    }
    try {
        for (std::size_t c = 0; c < in_Fields.size(); ++c) {
            if (in_Fields[c].m_Data != nullptr) {
                Store(c, in_Fields[c]);
            }
        }
        m_Appender->EndRow();
        ++m_Rows;
        return true;
    } catch (...) {
        // The row begun is given up: the table holds the rows before it.
        m_Appender.reset();
        m_Failure = std::current_exception();
        return true;
    }
}

void LoadRowReader::RowUnreadable() { m_Appender.reset(); }

void LoadRowReader::Refuse() const { std::rethrow_exception(m_Failure); }

void LoadRowReader::Store(std::size_t in_Column, const DB::GField& in_Field) {
    const int column = static_cast<int>(in_Column);
    try {
        switch (m_Reads[in_Column]) {
            case Read::int32: m_Appender->SetInt32(column, FieldValue<std::int32_t>(in_Field)); return;
            case Read::int16: m_Appender->SetInt16(column, FieldValue<std::int16_t>(in_Field)); return;
            case Read::real: m_Appender->SetDouble(column, FieldValue<double>(in_Field)); return;
            case Read::single: m_Appender->SetSingle(column, FieldValue<float>(in_Field)); return;
            case Read::boolean: m_Appender->SetBoolean(column, in_Field.m_Data[0] != 0); return;
            case Read::fixed_text:
            case Read::varying_text: {
                const std::optional<std::string_view> text =
                    EightBitText(in_Field, m_Reads[in_Column] == Read::fixed_text);
                if (!text) {
                    RefuseLoad("column " + ColumnName(in_Column) + " holds " + kZeroByteProblem);
                }
                m_Appender->SetLatin1(column, *text);
                return;
            }
            case Read::stamp: {
                // To the ten-thousandth of a second, as ReadCell reads a
                // result table's timestamp with its fraction.
                const auto number = FieldValue<std::int32_t>(in_Field);
                const auto time = FieldValue<std::uint32_t>(DB::GField{in_Field.m_Data + 4, 4});
                Day& day = m_Days[in_Column];
                if (time < kUnitsPerDay && ((day.known && day.number == number) ||
                                            DB::DateOfDayNumber(number, day.year, day.month, day.day))) {
                    day.known = true;
                    day.number = number;
                    const std::uint32_t seconds = time / 10000;
                    m_Appender->SetDateTime(
                        column,
                        Platform::DateTime::WithTicks(day.year, day.month, day.day, static_cast<int>(seconds / 3600),
                                                      static_cast<int>(seconds / 60 % 60),
                                                      static_cast<int>(seconds % 60), static_cast<int>(time % 10000)));
                    return;
                }
                day.known = false;
                break;
            }
            case Read::cell: break;
        }
        StoreThroughCell(in_Column, in_Field);
    } catch (const Platform::ArgumentException&) {
        // The column's type cannot hold the value: the refusal names it as
        // the result table's cell gives it.
        DB::GCell* cell = m_CellRow != nullptr ? m_CellRow->Cell(static_cast<std::uint32_t>(in_Column)) : nullptr;
        if (in_Column >= m_Catalog.size() || cell == nullptr) {
            throw;
        }
        DB::StoreField(in_Field, *cell);
        std::string problem;
        RefuseMismatch(m_Catalog[in_Column], CellValue(*cell, problem).value_or(Platform::Value()));
    }
}

void LoadRowReader::StoreThroughCell(std::size_t in_Column, const DB::GField& in_Field) {
    DB::GCell* cell = m_CellRow != nullptr ? m_CellRow->Cell(static_cast<std::uint32_t>(in_Column)) : nullptr;
    if (cell == nullptr) {
        return;
    }
    DB::StoreField(in_Field, *cell);
    if (cell->Data() == nullptr) {
        return;
    }
    Platform::RowAppender& rows = *m_Appender;
    const int column = static_cast<int>(in_Column);
    const auto store = [&rows, column](auto&& in_Value) {
        using T = std::decay_t<decltype(in_Value)>;
        if constexpr (std::is_same_v<T, Latin1Text>) {
            rows.SetLatin1(column, in_Value.bytes);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            rows.SetInt32(column, in_Value);
        } else if constexpr (std::is_same_v<T, int16_t>) {
            rows.SetInt16(column, in_Value);
        } else if constexpr (std::is_same_v<T, double>) {
            rows.SetDouble(column, in_Value);
        } else if constexpr (std::is_same_v<T, float>) {
            rows.SetSingle(column, in_Value);
        } else if constexpr (std::is_same_v<T, bool>) {
            rows.SetBoolean(column, in_Value);
        } else if constexpr (std::is_same_v<T, Platform::DateTime>) {
            rows.SetDateTime(column, in_Value);
        } else if constexpr (std::is_same_v<T, Platform::Decimal>) {
            rows.SetDecimal(column, in_Value);
        } else {
            rows.Set(column, Platform::Value(std::forward<decltype(in_Value)>(in_Value)));
        }
    };
    if (ReadCell(*cell, store, m_Problem)) {
        return;
    }
    if (m_Problem.empty() && in_Column < m_Catalog.size()) {
        m_Problem = m_Catalog[in_Column].UnreadableValues() + ", which this library cannot read";
    }
    RefuseLoad("column " + ColumnName(in_Column) + " holds " +
               (m_Problem.empty() ? "values of a type this library cannot read" : m_Problem));
}

std::string LoadRowReader::ColumnName(std::size_t in_Column) const {
    // The name is spelled out only for the refusal.
    if (in_Column < m_Catalog.size()) {
        return Platform::ToUtf8(m_Catalog[in_Column].column.ColumnName());
    }
    const DB::GCol* col = m_Cells.Col(static_cast<std::uint32_t>(in_Column));
    return col != nullptr ? std::string(col->Name().view()) : std::string();
}

}  // namespace Orvane::Data
