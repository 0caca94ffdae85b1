// The grid's cell texts and typed edits, through the studio's face of the table of column kinds.
#include "studio/cell_conversion.h"

#include "interchange/table_grid.h"

#include <orvane/platform/string.h>

namespace Platform = Orvane::Platform;

namespace Studio {

std::optional<Orvane::Interchange::ColumnType> ColumnTypeOf(const Platform::DataColumn& column) {
    return Orvane::Interchange::ColumnTypeOf(column);
}

Orvane::Interchange::CellEditing EditingOf(const Platform::DataColumn& column) {
    return Orvane::Interchange::EditingOf(column);
}

QString TextOf(const Platform::Value& value, const Platform::DataColumn& column) {
    return QString::fromStdString(Orvane::Interchange::EditText(value, column));
}

bool IsNumber(const Platform::Value& value, const Platform::DataColumn& column) {
    return Orvane::Interchange::CellOf(value, column, Orvane::Interchange::NumberStyle::Exact).isNumber;
}

QString TextOf(const Platform::Value& value) {
    return TextOf(value, Platform::DataColumn(Platform::String(), value.Kind()));
}

Platform::Value ValueFromText(const QString& text, const Platform::DataColumn& column) {
    return Orvane::Interchange::ValueFromEdit(text.toStdString(), column);
}

}  // namespace Studio
