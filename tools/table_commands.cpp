// The commands that read one table: columns, indices, show, export.
#include "tools/commands.h"
#include "tools/database_file.h"
#include "tools/identifier.h"
#include "tools/table_loading.h"
#include "tools/tool_error.h"
#include "tools/value_conversion.h"

#include "platform/data_type.h"
#include "platform/string.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <optional>

namespace OrvaneTool {

namespace {

// Opens the database and checks the table, whose name comes back as the
// database keeps it.
std::string OpenTable(const std::string& file, const std::string& table,
                      std::unique_ptr<Orvane::Data::GAuthoring>& database) {
    const std::string name = CheckedIdentifier("table", table);
    database = OpenDatabase(file);
    RequireTable(*database, file, name);
    return name;
}

}  // namespace

void ColumnsCommand(std::ostream& out, const std::string& file, const std::string& table, OutputFormat format) {
    std::unique_ptr<Orvane::Data::GAuthoring> database;
    const std::string name = OpenTable(file, table, database);
    const auto loaded = LoadTable(*database, file, name);
    Grid grid{{"COLUMN", "TYPE", "STORED AS", "MAX LENGTH", "NULLS"}, {}};
    for (const Platform::DataColumn& column : loaded->Columns()) {
        grid.rows.push_back({
            GridCell{Platform::ToUtf8(column.ColumnName())},
            GridCell{Platform::ToUtf8(Platform::DataTypeName(column.GetDataType()))},
            GridCell{StoredTypeText(column)},
            GridCell{std::to_string(column.MaxLength()), false, true},
            GridCell{column.AllowDBNull() ? "allowed" : "not allowed"},
        });
    }
    WriteGrid(out, grid, format);
}

void IndicesCommand(std::ostream& out, const std::string& file, const std::string& table, OutputFormat format) {
    std::unique_ptr<Orvane::Data::GAuthoring> database;
    const std::string name = OpenTable(file, table, database);
    std::vector<std::shared_ptr<Orvane::Data::DataIndex>> indices;
    try {
        indices = database->Indices(Platform::FromUtf8(name));
    } catch (const std::exception& error) {
        throw ToolError(fmt::format("{}: the indices of table {} cannot be read: {}", file, name, error.what()));
    }
    Grid grid{{"INDEX", "UNIQUE", "COLUMNS"}, {}};
    for (const auto& index : indices) {
        std::string columns;
        for (const Platform::String& column : *index->Columns()) {
            columns += (columns.empty() ? "" : ", ") + Platform::ToUtf8(column);
        }
        grid.rows.push_back({GridCell{Platform::ToUtf8(index->Name())}, GridCell{index->Unique() ? "yes" : "no"},
                             GridCell{columns}});
    }
    WriteGrid(out, grid, format);
}

void ShowCommand(std::ostream& out, const ShowOptions& options) {
    std::unique_ptr<Orvane::Data::GAuthoring> database;
    const std::string name = OpenTable(options.file, options.table, database);
    const auto loaded = LoadTable(*database, options.file, name);
    const Grid grid = TableGrid(*loaded, options.limit);
    WriteGrid(out, grid, options.format);
    if (options.format == OutputFormat::Table) {
        const int count = loaded->Rows().Count();
        if (grid.rows.size() < static_cast<std::size_t>(count)) {
            fmt::print(out, "({} of {} rows)\n", grid.rows.size(), count);
        } else {
            fmt::print(out, "({} {})\n", count, count == 1 ? "row" : "rows");
        }
    }
}

void ExportCommand(std::ostream& out, const ExportOptions& options) {
    std::unique_ptr<Orvane::Data::GAuthoring> database;
    const std::string name = OpenTable(options.file, options.table, database);
    // Checked once the database is open, when every file that the command
    // keeps open exists.
    std::optional<ExportFile> file;
    if (!options.output.empty()) {
        file.emplace(options.output, FilesInUse(options.file));
    }
    const auto loaded = LoadTable(*database, options.file, name);
    const Grid grid = TableGrid(*loaded);
    if (!file) {
        WriteGrid(out, grid, OutputFormat::Csv, options.delimiter);
        return;
    }
    WriteGrid(file->Open(), grid, OutputFormat::Csv, options.delimiter);
    file->Commit();
    fmt::print(out, "Exported {} {} of table {} to {}.\n", grid.rows.size(), grid.rows.size() == 1 ? "row" : "rows",
               name, options.output);
}

}  // namespace OrvaneTool
