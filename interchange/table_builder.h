#pragma once

#include "interchange/column_type.h"
#include "interchange/csv_reader.h"

#include <orvane/platform/data_table.h>

#include <cstddef>
#include <string>
#include <vector>

namespace Orvane::Interchange {

// The columns of an import: names as the database keeps them (upper case)
// and their types, in the order of the CSV file's header.
struct ImportColumn {
    std::string name;
    ColumnType type;
    bool inferred = false;  // the type was inferred, not given
};

// Builds the data table named `tableName` one CSV record at a time, so that
// no record outlives its row. A field that does not fit its column is a
// InterchangeError naming `source`, the line, the row (1-based, the header not
// counted) and the column.
class TableBuilder {
public:
    TableBuilder(const std::string& tableName, const std::vector<ImportColumn>& columns, const std::string& source);

    void Add(const CsvRecord& record);
    // The file line on which each row begins, for the messages that name a
    // row after the records are gone.
    const std::vector<std::size_t>& Lines() const { return m_Lines; }
    Orvane::Platform::DataTable& Table() { return m_Table; }

private:
    Orvane::Platform::DataTable m_Table;
    const std::vector<ImportColumn>& m_Columns;
    const std::string& m_Source;
    std::vector<std::size_t> m_Lines;
};

// The data table of every record of `csv` at once, for a caller that holds
// the records already; the same rules and errors as TableBuilder.
Orvane::Platform::DataTable BuildDataTable(const CsvFile& csv, const std::string& tableName,
                                           const std::vector<ImportColumn>& columns, const std::string& source);

}  // namespace Orvane::Interchange
