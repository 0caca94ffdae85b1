#pragma once

#include "interchange/export_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Interchange {

// True for a path that names a database on a Firebird server, "host:/path"
// (also "host/port:/path"); every other path is a local file that the
// embedded engine opens.
bool IsServerPath(std::string_view path);

// The files that a command on the database at `path` keeps open: the
// database file (for a server on this machine, the server's path) and the
// session's log file "database_fb.log" in the working directory.
std::vector<FileInUse> FilesInUse(const std::string& path);

}  // namespace Orvane::Interchange
