#include "tools/table_loading.h"

#include "tools/progress_bar.h"
#include "tools/tool_error.h"

#include "platform/string.h"

#include <fmt/format.h>

#include <algorithm>

namespace OrvaneTool {

using Orvane::Data::DBError;

std::string DescribeDBError(DBError error) {
    switch (error) {
        case DBError::err_no_error:
            return "no error";
        case DBError::err_database_error:
            return "the database session failed";
        case DBError::err_unknown:
            return "the database reported an unknown failure";
        case DBError::err_internal_error:
            return "the columns of an index cannot be read";
        case DBError::err_invalid_data_in_record:
            return "the database refused a row";
        case DBError::err_invalid_data_in_index:
            return "the database refused an index";
        case DBError::err_unknown_table:
            return "the table cannot be read";
        case DBError::err_execute_query:
            return "a query failed";
        case DBError::err_cant_begin_saving:
            return "the database refused to create the table";
        case DBError::err_saving_table:
            return "the database could not store the table";
    }
    return fmt::format("database error {}", static_cast<int>(error));
}

std::unique_ptr<Platform::DataTable> LoadTable(Orvane::Data::GAuthoring& database, const std::string& path,
                                               const std::string& table) {
    try {
        ProgressBar progress("Loading " + table);
        return database.Table(Platform::FromUtf8(table), progress.Callback());
    } catch (const Orvane::Data::DataException& error) {
        throw ToolError(fmt::format("{}: table {} cannot be loaded: {}", path, table,
                                    DescribeDBError(error.ErrorState())));
    } catch (const Platform::Exception& error) {
        throw ToolError(fmt::format("{}: table {} cannot be loaded: {}", path, table, error.what()));
    }
}

GridCell CellOf(const Platform::Value& value) {
    GridCell cell;
    if (value.IsNull()) {
        cell.isNull = true;
        return cell;
    }
    cell.text = Platform::ToUtf8(value.ToString());
    switch (value.Kind()) {
        case Platform::DataType::Int16:
        case Platform::DataType::Int32:
        case Platform::DataType::UInt32:
        case Platform::DataType::Single:
        case Platform::DataType::Double:
        case Platform::DataType::Decimal:
            cell.isNumber = true;
            break;
        default:
            break;
    }
    return cell;
}

Grid TableGrid(const Platform::DataTable& table, std::optional<std::size_t> limit) {
    Grid grid;
    for (const Platform::DataColumn& column : table.Columns()) {
        grid.headers.push_back(Platform::ToUtf8(column.ColumnName()));
    }
    const auto count = static_cast<std::size_t>(table.Rows().Count());
    const std::size_t shown = std::min(count, limit.value_or(count));
    for (std::size_t r = 0; r < shown; ++r) {
        std::vector<GridCell> cells;
        for (const Platform::Value& value : table.Rows()[static_cast<int>(r)].ItemArray()) {
            cells.push_back(CellOf(value));
        }
        grid.rows.push_back(std::move(cells));
    }
    return grid;
}

}  // namespace OrvaneTool
