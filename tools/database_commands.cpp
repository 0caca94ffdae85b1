// The commands that work on the database file and its list of tables:
// create, delete, tables, drop.
#include "tools/commands.h"
#include "interchange/table_names.h"
#include "interchange/stop_request.h"
#include "tools/database_file.h"
#include "interchange/identifier.h"
#include "tools/interruption.h"
#include "interchange/interchange_error.h"

#include <orvane/platform/string.h>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <algorithm>

namespace Platform = Orvane::Platform;

namespace OrvaneTool {

using namespace Orvane::Interchange;

void CreateCommand(std::ostream& out, const std::string& file) {
    CreateDatabase(file);
    fmt::print(out, "Created the database {}.\n", file);
}

void DeleteCommand(std::ostream& out, const std::string& file) {
    DatabaseHandle database = OpenDatabase(file);
    if (!database.DeleteFile()) {
        StopRequest::ThrowIfRequested("; the database was not deleted");
        throw InterchangeError(fmt::format("{}: the database cannot be deleted (is it in use?)", file));
    }
    fmt::print(out, "Deleted the database {}.\n", file);
}

void TablesCommand(std::ostream& out, const std::string& file, OutputFormat format) {
    auto database = OpenDatabase(file);
    std::vector<std::string> names = UserTableNames(*database);
    std::sort(names.begin(), names.end());
    Grid grid{{"TABLE"}, {}};
    for (std::string& name : names) {
        grid.rows.push_back({GridCell{std::move(name)}});
    }
    WriteGrid(out, grid, format);
}

void DropCommand(std::ostream& out, const std::string& file, const std::string& table) {
    const std::string name = CheckedIdentifier("table", table);
    auto database = OpenDatabase(file);
    RequireTable(*database, file, name);
    database->DeleteTable(Platform::FromUtf8(name));
    // DeleteTable reports nothing, so look whether the table is gone; after
    // a signal not even the listing can be trusted.
    StopRequest::ThrowIfRequested(
        fmt::format("; whether table {} was dropped is not known (list the tables to see)", name));
    if (HasTable(*database, name)) {
        throw InterchangeError(fmt::format("{}: table {} cannot be dropped (is it in use?)", file, name));
    }
    fmt::print(out, "Dropped table {}.\n", name);
}

}  // namespace OrvaneTool
