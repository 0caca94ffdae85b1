#include "tools/table_builder.h"

#include "tools/cell_text.h"
#include "tools/tool_error.h"
#include "tools/value_conversion.h"

#include <orvane/platform/string.h>

#include <fmt/format.h>

namespace Platform = Orvane::Platform;

namespace OrvaneTool {

Platform::DataTable BuildDataTable(const CsvFile& csv, const std::string& tableName,
                                   const std::vector<ImportColumn>& columns, const std::string& source) {
    Platform::DataTable table(Platform::FromUtf8(tableName));
    for (const ImportColumn& column : columns) {
        table.Columns().Add(MakeColumn(column.name, column.type));
    }
    for (std::size_t r = 0; r < csv.rows.size(); ++r) {
        const CsvRecord& record = csv.rows[r];
        Platform::DataRow row = table.NewRow();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            try {
                row.Set(static_cast<int>(c), ToPlatformValue(ReadCell(record.fields[c], columns[c].type),
                                                             columns[c].type));
            } catch (const std::exception& problem) {
                // CellProblem from reading the text, or the data row's own
                // refusal (Platform::ArgumentException) of the value.
                throw ToolError(fmt::format("{}, line {} (row {}), column {}: {}", source, record.line, r + 1,
                                            columns[c].name, problem.what()));
            }
        }
        table.Rows().Add(std::move(row));
    }
    return table;
}

}  // namespace OrvaneTool
