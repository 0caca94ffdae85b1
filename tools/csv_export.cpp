#include "tools/csv_export.h"
#include "interchange/table_grid.h"

#include "interchange/csv_reader.h"
#include "tools/table_loading.h"

#include <orvane/platform/string.h>

#include <string>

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
    const int rows = table.Rows().Count();
    int r = 0;
    for (; r < rows && out; ++r) {
        line.clear();
        const auto& row = table.Rows()[r];
        for (int c = 0; c < columns; ++c) {
            if (c > 0) {
                line += delimiter;
            }
            const GridCell cell = CellOf(row[c], NumberStyle::Exact);
            if (!cell.isNull) {
                AppendCsvField(line, cell.text, delimiter);
            }
        }
        out << line << '\n';
    }
    return static_cast<std::size_t>(r);
}

}  // namespace OrvaneTool
