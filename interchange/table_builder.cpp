#include "interchange/table_builder.h"

#include "interchange/cell_text.h"
#include "interchange/interchange_error.h"

#include <orvane/platform/string.h>

#include <fmt/format.h>

namespace Platform = Orvane::Platform;

namespace Orvane::Interchange {

TableBuilder::TableBuilder(const std::string& tableName, const std::vector<ImportColumn>& columns,
                           const std::string& source)
    : m_Table(Platform::FromUtf8(tableName)), m_Columns(columns), m_Source(source) {
    for (const ImportColumn& column : columns) {
        m_Table.Columns().Add(MakeColumn(column.name, column.type));
    }
}

void TableBuilder::Add(const CsvRecord& record) {
    Platform::DataRow row = m_Table.NewRow();
    for (std::size_t c = 0; c < m_Columns.size(); ++c) {
        try {
            row.Set(static_cast<int>(c), ReadCell(record.fields[c], record.IsNull(c), m_Columns[c].type));
        } catch (const std::exception& problem) {
            // CellProblem from reading the text, or the data row's own
            // refusal (Platform::ArgumentException) of the value.
            throw InterchangeError(fmt::format("{}, line {} (row {}), column {}: {}", m_Source, record.line,
                                               m_Lines.size() + 1, m_Columns[c].name, problem.what()));
        }
    }
    m_Table.Rows().Add(std::move(row));
    m_Lines.push_back(record.line);
}

Platform::DataTable BuildDataTable(const CsvFile& csv, const std::string& tableName,
                                   const std::vector<ImportColumn>& columns, const std::string& source) {
    TableBuilder builder(tableName, columns, source);
    for (const CsvRecord& record : csv.rows) {
        builder.Add(record);
    }
    return std::move(builder.Table());
}

}  // namespace Orvane::Interchange
