#include "interchange/value_conversion.h"

#include <orvane/platform/date_time.h>
#include <orvane/platform/decimal.h>
#include <orvane/platform/string.h>

#include <fmt/format.h>

#include <cstdlib>

namespace Platform = Orvane::Platform;

namespace Orvane::Interchange {

namespace {

Platform::DataType ValueTypeOf(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Char: return Platform::DataType::CharArray;
        case ColumnKind::Varchar: return Platform::DataType::String;
        case ColumnKind::Smallint: return Platform::DataType::Int16;
        case ColumnKind::Integer: return Platform::DataType::Int32;
        case ColumnKind::Float: return Platform::DataType::Single;
        case ColumnKind::Double: return Platform::DataType::Double;
        case ColumnKind::Decimal: return Platform::DataType::Decimal;
        case ColumnKind::Timestamp: return Platform::DataType::DateTime;
        case ColumnKind::StringTable: return Platform::DataType::UInt32;
    }
    return Platform::DataType::Object;
}

}  // namespace

Platform::DataColumn MakeColumn(const std::string& name, ColumnType type) {
    Platform::DataColumn column(Platform::FromUtf8(name), ValueTypeOf(type.kind));
    if (type.kind == ColumnKind::Char || type.kind == ColumnKind::Varchar) {
        column.SetMaxLength(type.length);
        column.SetUnicode(type.unicode);
    }
    return column;
}

Platform::Value ToPlatformValue(const CellValue& cell, ColumnType type) {
    if (std::holds_alternative<std::monostate>(cell)) {
        return Platform::DBNull{};
    }
    switch (type.kind) {
        case ColumnKind::Char: return Platform::CharArray{Platform::FromUtf8(std::get<std::string>(cell))};
        case ColumnKind::Varchar: return Platform::FromUtf8(std::get<std::string>(cell));
        case ColumnKind::Smallint: return static_cast<int16_t>(std::get<std::int64_t>(cell));
        case ColumnKind::Integer: return static_cast<int32_t>(std::get<std::int64_t>(cell));
        case ColumnKind::StringTable: return static_cast<uint32_t>(std::get<std::int64_t>(cell));
        case ColumnKind::Float: return std::get<float>(cell);
        case ColumnKind::Double: return std::get<double>(cell);
        case ColumnKind::Decimal:
            // ReadCell allowed at most 15 significant digits, which the
            // conversion from a double keeps exactly.
            return Platform::Decimal::FromDouble(std::get<double>(cell));
        case ColumnKind::Timestamp: {
            const Timestamp& t = std::get<Timestamp>(cell);
            return Platform::DateTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
        }
    }
    return Platform::DBNull{};
}

std::string StoredTypeText(const Platform::DataColumn& column) {
    const int length = std::abs(column.MaxLength());
    switch (column.GetDataType()) {
        case Platform::DataType::String:
            // Text without a length (a text BLOB) is saved as a text BLOB.
            if (column.MaxLength() < 0) {
                return column.Unicode() ? "BLOB SUB_TYPE TEXT CHARACTER SET UTF8" : "BLOB SUB_TYPE TEXT";
            }
            return TypeText({ColumnKind::Varchar, length, column.Unicode()});
        case Platform::DataType::CharArray: return TypeText({ColumnKind::Char, length, column.Unicode()});
        case Platform::DataType::Int16: return TypeText({ColumnKind::Smallint, 0});
        case Platform::DataType::Int32: return TypeText({ColumnKind::Integer, 0});
        case Platform::DataType::UInt32: return "INTEGER (string table)";
        case Platform::DataType::Single: return TypeText({ColumnKind::Float, 0});
        case Platform::DataType::Double: return TypeText({ColumnKind::Double, 0});
        case Platform::DataType::Decimal: return TypeText({ColumnKind::Decimal, 0});
        case Platform::DataType::DateTime: return TypeText({ColumnKind::Timestamp, 0});
        case Platform::DataType::Boolean: return "BOOLEAN";
        default: return "other (not loaded)";
    }
}

}  // namespace Orvane::Interchange
