// The user's tables of a database, and the refusal of a name it does not list.
#include "interchange/table_names.h"

#include "interchange/ascii_case.h"
#include "interchange/identifier.h"
#include "interchange/interchange_error.h"
#include "interchange/stop_request.h"

#include <orvane/platform/string.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace Platform = Orvane::Platform;

namespace Orvane::Interchange {

std::vector<std::string> UserTableNames(Orvane::Data::GAuthoring& database) {
    std::vector<std::string> names;
    const std::vector<Platform::String> tables = database.TableNames();
    // A listing that a signal cancelled comes back empty, not as a failure.
    StopRequest::ThrowIfRequested();
    // TableNames lists the user's tables only: the database's own carry the
    // system flag, and the library's bookkeeping tables "RDB$" in their names.
    for (const Platform::String& table : tables) {
        names.push_back(Platform::ToUtf8(table));
    }
    return names;
}

bool HasTable(Orvane::Data::GAuthoring& database, const std::string& table) {
    const std::vector<std::string> names = UserTableNames(database);
    return std::find(names.begin(), names.end(), table) != names.end();
}

void RequireTable(Orvane::Data::GAuthoring& database, const std::string& path, const std::string& table) {
    const std::vector<std::string> names = UserTableNames(database);
    if (std::find(names.begin(), names.end(), table) != names.end()) {
        return;
    }
    // A table created with a quoted name keeps its case ("MixedCase"); the
    // name the user gave is upper-cased as every plain identifier is, so the
    // table is found only by a comparison that ignores case.
    std::vector<std::string> quoted;
    for (const std::string& name : names) {
        if (SameIgnoringCase(name, table)) {
            quoted.push_back(Quoted(name));
        }
    }
    if (!quoted.empty()) {
        const bool one = quoted.size() == 1;
        throw InterchangeError(
            fmt::format("{}: there is no table {}, only {} with the quoted {} {}: the library handles only "
                        "plain identifiers, which the database keeps in upper case, so it cannot work on "
                        "{}",
                        path, table, one ? "a table" : "tables", one ? "name" : "names", fmt::join(quoted, ", "),
                        one ? "that table" : "these tables"));
    }
    throw InterchangeError(fmt::format("{}: there is no table {}", path, table));
}

}  // namespace Orvane::Interchange
