#pragma once

#include <orvane/authoring/gauthoring.h>

#include <string>
#include <vector>

namespace Orvane::Interchange {

// Refuses a table (named as the database keeps it) that the database at
// `path` does not list; where it lists the name in another case (a table
// created with a quoted name), the message says so.
void RequireTable(Orvane::Data::GAuthoring& database, const std::string& path, const std::string& table);

// The tables that a user made, as the authoring API lists them (it leaves out
// the database's own tables and the library's bookkeeping tables).
std::vector<std::string> UserTableNames(Orvane::Data::GAuthoring& database);

// True when the database lists a table of that (upper-case) name.
bool HasTable(Orvane::Data::GAuthoring& database, const std::string& table);

}  // namespace Orvane::Interchange
