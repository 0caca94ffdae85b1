#pragma once

#include "interchange/cell_text.h"
#include "interchange/output_format.h"

#include <orvane/platform/data_table.h>
#include <orvane/platform/value.h>

#include <cstddef>
#include <optional>

namespace Orvane::Interchange {

// The type whose text face writes the column's values (ColumnTypeOf); a
// column of values no save writes (Object) shows each as the platform
// writes it.
ColumnType WrittenType(const Orvane::Platform::DataColumn& column);

// A field of the column as printed: its text, null, a number or a boolean,
// by the text face of the column's kind (WriteCell).
GridCell CellOf(const Orvane::Platform::Value& value, const Orvane::Platform::DataColumn& column, NumberStyle style);

// The table's column names and its first `limit` rows (all when missing).
Grid TableGrid(const Orvane::Platform::DataTable& table, NumberStyle style,
               std::optional<std::size_t> limit = std::nullopt);
// The same, each row's cells made when the writer asks for them: the
// table's values are never all held as text. The table must outlive the
// rows.
GridRows TableRows(const Orvane::Platform::DataTable& table, NumberStyle style,
                   std::optional<std::size_t> limit = std::nullopt);

}  // namespace Orvane::Interchange
