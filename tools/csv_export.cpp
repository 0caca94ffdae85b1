#include "tools/csv_export.h"
#include "interchange/table_grid.h"

#include "interchange/csv_reader.h"
#include "tools/table_loading.h"

#include <orvane/platform/string.h>

#include <string>
#include <vector>

namespace Platform = Orvane::Platform;

namespace OrvaneTool {

using namespace Orvane::Interchange;

std::size_t WriteTableCsv(std::ostream& out, const Platform::DataTable& table, char delimiter) {
    std::string line;
    const int columns = table.Columns().Count();
    for (int c = 0; c < columns; ++c) {
        if (c > 0) {
            line += delimiter;
        }
        AppendCsvField(line, Platform::ToUtf8(table.Columns()[c].ColumnName()), delimiter);
    }
    out << line << '\n';
    std::vector<ColumnType> types;
    for (const auto& column : table.Columns()) {
        types.push_back(WrittenType(column));
    }
    const int rows = table.Rows().Count();
    int r = 0;
    for (; r < rows && out; ++r) {
        line.clear();
        const auto& row = table.Rows()[r];
        for (int c = 0; c < columns; ++c) {
            if (c > 0) {
                line += delimiter;
            }
            // A NULL is an unquoted empty field, an empty text "".
            const GridCell cell = WriteCell(row[c], types[static_cast<std::size_t>(c)], NumberStyle::Exact);
            if (!cell.isNull) {
                AppendCsvValue(line, cell.text, delimiter);
            }
        }
        out << line << '\n';
    }
    return static_cast<std::size_t>(r);
}

}  // namespace OrvaneTool
