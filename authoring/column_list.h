// The column list of a saved table, "(ID INTEGER, NAME VARCHAR(40))", each
// column declared as the table of column kinds says (column_kinds.h):
// built from a data table's columns, checked before any statement of a save,
// and checked again when recovery reads it back from a save's record to
// create the table with it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <orvane/authoring/data_index.h>
#include "authoring/sql_text.h"
#include <orvane/platform/string.h>

namespace Orvane::Platform {
class DataTable;
}

namespace Orvane::Data {

// Refuses, before any statement, a save that cannot declare every column so
// that it holds the column's values in a database of the dialect
// (DataException err_cant_begin_saving, its detail naming the column and
// why), or whose index list covers a text column without a length, which
// Firebird cannot index (DataException with the index's position and
// err_invalid_data_in_index, its detail naming the index and the column).
void RefuseUnwritableColumns(const Platform::DataTable& in_Table,
                             const std::vector<std::shared_ptr<DataIndex>>* in_Indices, int in_Dialect);

// The column list of the data table for a database of the dialect, each
// column by its type; the names of its string-table columns go into
// out_StringTableColumns, in column order. Unwritable when
// RefuseUnwritableColumns would refuse a column.
SqlText ColumnListOf(const Platform::DataTable& in_Table, int in_Dialect,
                     std::vector<Platform::String>& out_StringTableColumns);

// CREATE TABLE with the column list, in the database's own dialect, whose
// column types the list names as that dialect has them.
SqlText CreateTableStatement(const Platform::String& in_Table, const Platform::String& in_Columns);

// The same text when it is exactly what ColumnListOf writes (plain
// identifiers, each type as a save declares it); nothing otherwise, so that
// text read from the database never becomes a statement unchecked.
ORVANE_AUTHORING_EXPORT std::optional<Platform::String> CheckedColumnList(const Platform::String& in_Text);

}  // namespace Orvane::Data
