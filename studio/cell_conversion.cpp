#include "studio/cell_conversion.h"

#include "tools/cell_text.h"
#include "tools/table_loading.h"
#include "tools/value_conversion.h"

#include <orvane/platform/string.h>

#include <stdexcept>

namespace Platform = Orvane::Platform;
using OrvaneTool::ColumnKind;

namespace Studio {

std::optional<OrvaneTool::ColumnType> ColumnTypeOf(const Platform::DataColumn& column) {
    // Text without a length is a text BLOB; it takes what a VARCHAR takes.
    const int length = column.MaxLength() < 0 ? OrvaneTool::kMaxVarcharLength : column.MaxLength();
    switch (column.GetDataType()) {
        case Platform::DataType::String: return OrvaneTool::ColumnType{ColumnKind::Varchar, length, column.Unicode()};
        case Platform::DataType::CharArray: return OrvaneTool::ColumnType{ColumnKind::Char, length, column.Unicode()};
        case Platform::DataType::Int16: return OrvaneTool::ColumnType{ColumnKind::Smallint, 0};
        case Platform::DataType::Int32: return OrvaneTool::ColumnType{ColumnKind::Integer, 0};
        case Platform::DataType::UInt32: return OrvaneTool::ColumnType{ColumnKind::StringTable, 0};
        case Platform::DataType::Single: return OrvaneTool::ColumnType{ColumnKind::Float, 0};
        case Platform::DataType::Double: return OrvaneTool::ColumnType{ColumnKind::Double, 0};
        case Platform::DataType::Decimal: return OrvaneTool::ColumnType{ColumnKind::Decimal, 0};
        case Platform::DataType::DateTime: return OrvaneTool::ColumnType{ColumnKind::Timestamp, 0};
        default: return std::nullopt;
    }
}

QString TextOf(const Platform::Value& value) {
    return QString::fromStdString(OrvaneTool::CellOf(value, OrvaneTool::NumberStyle::Exact).text);
}

bool IsNumber(const Platform::Value& value) {
    return OrvaneTool::CellOf(value, OrvaneTool::NumberStyle::Exact).isNumber;
}

Platform::Value ValueFromText(const QString& text, const Platform::DataColumn& column) {
    const auto type = ColumnTypeOf(column);
    if (!type)
        throw std::runtime_error("a " + Platform::ToUtf8(Platform::DataTypeName(column.GetDataType())) +
                                 " column cannot be edited as text");
    if (text.isEmpty())
        return Platform::DBNull{};
    return OrvaneTool::ToPlatformValue(OrvaneTool::ReadCell(text.toStdString(), *type), *type);
}

}  // namespace Studio
