// The cells of a loaded table as the tool and the studio print them, each by its column's kind.
#include "interchange/table_grid.h"

#include <orvane/platform/string.h>

#include <algorithm>
#include <vector>

namespace Platform = Orvane::Platform;

namespace Orvane::Interchange {

ColumnType WrittenType(const Platform::DataColumn& column) {
    return ColumnTypeOf(column).value_or(ColumnType{ColumnKind::text_blob});
}

GridCell CellOf(const Platform::Value& value, const Platform::DataColumn& column, NumberStyle style) {
    return WriteCell(value, WrittenType(column), style);
}

GridRows TableRows(const Platform::DataTable& table, NumberStyle style, std::optional<std::size_t> limit) {
    GridRows grid;
    grid.values = true;
    std::vector<ColumnType> types;
    for (const Platform::DataColumn& column : table.Columns()) {
        grid.headers.push_back(Platform::ToUtf8(column.ColumnName()));
        types.push_back(WrittenType(column));
    }
    const auto count = static_cast<std::size_t>(table.Rows().Count());
    grid.rows = std::min(count, limit.value_or(count));
    grid.cells = [&table, types, style](std::size_t in_Row, std::vector<GridCell>& out_Cells) {
        out_Cells.clear();
        const auto& row = table.Rows()[static_cast<int>(in_Row)];
        for (std::size_t c = 0; c < types.size(); ++c) {
            out_Cells.push_back(WriteCell(row[static_cast<int>(c)], types[c], style));
        }
    };
    return grid;
}

Grid TableGrid(const Platform::DataTable& table, NumberStyle style, std::optional<std::size_t> limit) {
    const GridRows rows = TableRows(table, style, limit);
    Grid grid{rows.headers, std::vector<std::vector<GridCell>>(rows.rows), true};
    for (std::size_t r = 0; r < rows.rows; ++r) {
        rows.cells(r, grid.rows[r]);
    }
    return grid;
}

}  // namespace Orvane::Interchange
