// The commands that read one table: columns, indices, show, export.
#include "tools/commands.h"
#include "interchange/table_grid.h"
#include "interchange/table_names.h"
#include "interchange/database_paths.h"
#include "interchange/stop_request.h"
#include "tools/csv_export.h"
#include "interchange/database_failure.h"
#include "tools/database_file.h"
#include "interchange/identifier.h"
#include "interchange/index_listing.h"
#include "tools/interruption.h"
#include "tools/log_folder.h"
#include "tools/table_loading.h"
#include "interchange/interchange_error.h"
#include "interchange/column_type.h"

#include <orvane/platform/data_type.h>
#include <orvane/platform/string.h>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace Platform = Orvane::Platform;

namespace OrvaneTool {

using namespace Orvane::Interchange;

namespace {

// An open database and one of its tables, named as the database keeps it.
struct OpenedTable {
    DatabaseHandle database;
    std::string name;
};

OpenedTable OpenTable(const std::string& file, const std::string& table) {
    std::string name = CheckedIdentifier("table", table);
    DatabaseHandle database = OpenDatabase(file);
    RequireTable(*database, file, name);
    return {std::move(database), std::move(name)};
}

}  // namespace

void ColumnsCommand(std::ostream& out, const std::string& file, const std::string& table, OutputFormat format) {
    const auto [database, name] = OpenTable(file, table);
    const auto columns = LoadColumns(*database, file, name);
    // Each column as the catalog declares it, the values a load gives it, and
    // what a save of the table writes: the same declaration, another one, or
    // a refusal, before anyone saves.
    Grid grid{{"COLUMN", "TYPE", "VALUES", "MAX LENGTH", "NULLS", "SAVED AS"}, {}};
    for (const Platform::DataColumn& column : columns) {
        grid.rows.push_back({
            GridCell{Platform::ToUtf8(column.ColumnName())},
            GridCell{Platform::ToUtf8(column.DeclaredType())},
            GridCell{Platform::ToUtf8(Platform::DataTypeName(column.GetDataType()))},
            GridCell{std::to_string(column.MaxLength()), false, true},
            GridCell{column.AllowDBNull() ? "allowed" : "not allowed"},
            GridCell{SavedTypeText(column)},
        });
    }
    WriteGrid(out, grid, format);
}

void IndicesCommand(std::ostream& out, const std::string& file, const std::string& table, OutputFormat format) {
    const auto [database, name] = OpenTable(file, table);
    std::vector<std::shared_ptr<Orvane::Data::DataIndex>> indices;
    try {
        indices = database->Indices(Platform::FromUtf8(name));
        StopRequest::ThrowIfRequested();  // a cancelled listing is empty
    } catch (const Platform::Exception& error) {
        throw InterchangeError(
            fmt::format("{}: the indices of table {} cannot be read: {}", file, name, FailureText(error, file)));
    }
    WriteGrid(out, IndexGrid(indices), format);
}

void ShowCommand(std::ostream& out, const ShowOptions& options) {
    const auto [database, name] = OpenTable(options.file, options.table);
    // With a limit, one row more than shown tells whether the table has more.
    std::optional<std::uint32_t> rows;
    if (options.limit && *options.limit < std::numeric_limits<std::uint32_t>::max()) {
        rows = static_cast<std::uint32_t>(*options.limit + 1);
    }
    const auto loaded = LoadTable(*database, options.file, name, rows);
    // The aligned table is for reading; csv and json are read by programs,
    // which get every number exactly. The rows' texts are made as they are
    // written, never all at once.
    const NumberStyle style = options.format == OutputFormat::Table ? NumberStyle::Readable : NumberStyle::Exact;
    const GridRows grid = TableRows(*loaded, style, options.limit);
    WriteGrid(out, grid, options.format);
    if (options.format == OutputFormat::Table) {
        const auto count = static_cast<std::size_t>(loaded->Rows().Count());
        if (grid.rows < count) {
            fmt::print(out, "(the first {} {}; the table has more)\n", grid.rows, grid.rows == 1 ? "row" : "rows");
        } else {
            fmt::print(out, "({} {})\n", count, count == 1 ? "row" : "rows");
        }
    }
}

void ExportCommand(std::ostream& out, const ExportOptions& options) {
    const auto [database, name] = OpenTable(options.file, options.table);
    // Checked once the database is open, when every file that the command
    // keeps open exists.
    std::optional<ExportFile> file;
    if (!options.output.empty()) {
        file.emplace(options.output, FilesInUse(options.file, LogFolder::Path()));
    }
    const auto loaded = LoadTable(*database, options.file, name);
    if (!file) {
        WriteTableCsv(out, *loaded, options.delimiter);
        return;
    }
    const std::size_t rows = WriteTableCsv(file->Open(), *loaded, options.delimiter);
    file->Commit();
    fmt::print(out, "Exported {} {} of table {} to {}.\n", rows, rows == 1 ? "row" : "rows", name, options.output);
}

}  // namespace OrvaneTool
