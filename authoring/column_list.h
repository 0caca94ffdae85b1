// The column list of a saved table, "(ID INTEGER, NAME VARCHAR(40))", a
// Unicode text column as "VARCHAR(40) CHARACTER SET UTF8": built
// from a data table's columns, and checked again when recovery reads it back
// from a save's record to create the table with it.
#pragma once

#include <optional>
#include <vector>

#include "authoring/sql_text.h"
#include <orvane/platform/string.h>

namespace Orvane::Platform {
class DataTable;
}

namespace Orvane::Data {

// The column list of the data table, each column by its type; the names of
// its string-table columns go into out_StringTableColumns, in column order.
SqlText ColumnListOf(const Platform::DataTable& in_Table, std::vector<Platform::String>& out_StringTableColumns);

// The same text when it is exactly what ColumnListOf writes (plain
// identifiers, the library's column types); nothing otherwise, so that text
// read from the database never becomes a statement unchecked.
ORVANE_AUTHORING_EXPORT std::optional<Platform::String> CheckedColumnList(const Platform::String& in_Text);

}  // namespace Orvane::Data
