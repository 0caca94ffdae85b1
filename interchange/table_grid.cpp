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

Grid TableGrid(const Platform::DataTable& table, NumberStyle style, std::optional<std::size_t> limit) {
    Grid grid;
    grid.values = true;
    std::vector<ColumnType> types;
    for (const Platform::DataColumn& column : table.Columns()) {
        grid.headers.push_back(Platform::ToUtf8(column.ColumnName()));
        types.push_back(WrittenType(column));
    }
    const auto count = static_cast<std::size_t>(table.Rows().Count());
    const std::size_t shown = std::min(count, limit.value_or(count));
    for (std::size_t r = 0; r < shown; ++r) {
        std::vector<GridCell> cells;
        const auto& row = table.Rows()[static_cast<int>(r)];
        for (std::size_t c = 0; c < types.size(); ++c) {
            cells.push_back(WriteCell(row[static_cast<int>(c)], types[c], style));
        }
        grid.rows.push_back(std::move(cells));
    }
    return grid;
}

}  // namespace Orvane::Interchange
