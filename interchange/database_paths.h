#pragma once

#include "interchange/export_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Interchange {

// The files that a command on the database at `path` keeps open: the
// database file (for a server on this machine, the server's path) and the
// session's log file "database_fb.log" in `logFolder` (empty: the working
// directory).
std::vector<FileInUse> FilesInUse(const std::string& path, const std::string& logFolder = {});

}  // namespace Orvane::Interchange
