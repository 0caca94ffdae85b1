#pragma once

#include "interchange/cell_text.h"
#include "interchange/column_type.h"

#include <orvane/platform/data_column.h>
#include <orvane/platform/value.h>

#include <string>

namespace Orvane::Interchange {

// The data column through which a save creates a column of `type`: the value
// type that the authoring API writes as that SQL type, and its length.
Orvane::Platform::DataColumn MakeColumn(const std::string& name, ColumnType type);

// A value read by ReadCell as the platform value of the column's value type.
Orvane::Platform::Value ToPlatformValue(const CellValue& cell, ColumnType type);

// The SQL type under which a loaded column is stored, from its value type
// and length: "VARCHAR(40)", "CHAR(10)", "INTEGER", "INTEGER (string table)".
std::string StoredTypeText(const Orvane::Platform::DataColumn& column);

}  // namespace Orvane::Interchange
