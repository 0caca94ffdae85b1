// The cells of a loaded table as the tool and the studio print them.
#include "interchange/table_grid.h"

#include "interchange/number_text.h"

#include <orvane/platform/string.h>

#include <algorithm>

namespace Platform = Orvane::Platform;

namespace Orvane::Interchange {

GridCell CellOf(const Platform::Value& value, NumberStyle style) {
    GridCell cell;
    if (value.IsNull()) {
        cell.isNull = true;
        return cell;
    }
    switch (value.Kind()) {
        case Platform::DataType::Single:
        case Platform::DataType::Double:
            cell.isNumber = true;
            if (style == NumberStyle::Exact) {
                cell.text = value.Kind() == Platform::DataType::Single ? ShortestText(value.AsSingle())
                                                                       : ShortestText(value.AsDouble());
                return cell;
            }
            break;
        case Platform::DataType::Int16:
        case Platform::DataType::Int32:
        case Platform::DataType::UInt32:
        case Platform::DataType::Decimal: cell.isNumber = true; break;
        default: break;
    }
    cell.text = Platform::ToUtf8(value.ToString());
    return cell;
}

Grid TableGrid(const Platform::DataTable& table, NumberStyle style, std::optional<std::size_t> limit) {
    Grid grid;
    for (const Platform::DataColumn& column : table.Columns()) {
        grid.headers.push_back(Platform::ToUtf8(column.ColumnName()));
    }
    const auto count = static_cast<std::size_t>(table.Rows().Count());
    const std::size_t shown = std::min(count, limit.value_or(count));
    for (std::size_t r = 0; r < shown; ++r) {
        std::vector<GridCell> cells;
        for (const Platform::Value& value : table.Rows()[static_cast<int>(r)].ItemArray()) {
            cells.push_back(CellOf(value, style));
        }
        grid.rows.push_back(std::move(cells));
    }
    return grid;
}

}  // namespace Orvane::Interchange
