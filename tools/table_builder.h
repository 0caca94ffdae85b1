#pragma once

#include "tools/column_type.h"
#include "tools/csv_reader.h"

#include <orvane/platform/data_table.h>

#include <string>
#include <vector>

namespace OrvaneTool {

// The columns of an import: names as the database keeps them (upper case)
// and their types, in the order of the CSV file's header.
struct ImportColumn {
    std::string name;
    ColumnType type;
    bool inferred = false;  // the type was inferred, not given
};

// Builds the data table named `tableName` from every record of `csv`. A
// field that does not fit its column is a ToolError naming `source`, the
// line, the row (1-based, the header not counted) and the column.
Orvane::Platform::DataTable BuildDataTable(const CsvFile& csv, const std::string& tableName,
                                   const std::vector<ImportColumn>& columns, const std::string& source);

}  // namespace OrvaneTool
