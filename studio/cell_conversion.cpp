#include "studio/cell_conversion.h"
#include "interchange/table_grid.h"

#include "interchange/cell_text.h"
#include "interchange/value_conversion.h"

#include <orvane/platform/string.h>

#include <stdexcept>

namespace Platform = Orvane::Platform;
using Orvane::Interchange::ColumnKind;

namespace Studio {

std::optional<Orvane::Interchange::ColumnType> ColumnTypeOf(const Platform::DataColumn& column) {
    // Text without a length is a text BLOB; it takes what a VARCHAR takes.
    const int length = column.MaxLength() < 0 ? Orvane::Interchange::kMaxVarcharLength : column.MaxLength();
    switch (column.GetDataType()) {
        case Platform::DataType::String:
            return Orvane::Interchange::ColumnType{ColumnKind::Varchar, length, column.Unicode()};
        case Platform::DataType::CharArray:
            return Orvane::Interchange::ColumnType{ColumnKind::Char, length, column.Unicode()};
        case Platform::DataType::Int16: return Orvane::Interchange::ColumnType{ColumnKind::Smallint, 0};
        case Platform::DataType::Int32: return Orvane::Interchange::ColumnType{ColumnKind::Integer, 0};
        case Platform::DataType::UInt32: return Orvane::Interchange::ColumnType{ColumnKind::StringTable, 0};
        case Platform::DataType::Single: return Orvane::Interchange::ColumnType{ColumnKind::Float, 0};
        case Platform::DataType::Double: return Orvane::Interchange::ColumnType{ColumnKind::Double, 0};
        case Platform::DataType::Decimal: return Orvane::Interchange::ColumnType{ColumnKind::Decimal, 0};
        case Platform::DataType::DateTime: return Orvane::Interchange::ColumnType{ColumnKind::Timestamp, 0};
        default: return std::nullopt;
    }
}

QString TextOf(const Platform::Value& value) {
    return QString::fromStdString(Orvane::Interchange::CellOf(value, Orvane::Interchange::NumberStyle::Exact).text);
}

bool IsNumber(const Platform::Value& value) {
    return Orvane::Interchange::CellOf(value, Orvane::Interchange::NumberStyle::Exact).isNumber;
}

Platform::Value ValueFromText(const QString& text, const Platform::DataColumn& column) {
    const auto type = ColumnTypeOf(column);
    if (!type)
        throw std::runtime_error("a " + Platform::ToUtf8(Platform::DataTypeName(column.GetDataType())) +
                                 " column cannot be edited as text");
    if (text.isEmpty())
        return Platform::DBNull{};
    return Orvane::Interchange::ToPlatformValue(Orvane::Interchange::ReadCell(text.toStdString(), *type), *type);
}

}  // namespace Studio
