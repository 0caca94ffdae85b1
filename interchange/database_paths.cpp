// What a database path names: a file of this machine or a database on a
// server, and the files that a session on it keeps open.
#include "interchange/database_paths.h"

#include <orvane/platform/path.h>

#include <optional>

namespace Orvane::Interchange {

namespace {

// The log file that every session writes into its log folder.
constexpr const char* kLogFile = "database_fb.log";

// For a path on a server of this machine, the file on the server; nothing
// for every other server.
std::optional<std::string> LoopbackServerFile(std::string_view path) {
    const std::size_t colon = path.find(':');
    std::string_view host = path.substr(0, colon);
    host = host.substr(0, host.find('/'));
    if (host == "localhost" || host.rfind("127.", 0) == 0) {
        return std::string(path.substr(colon + 1));
    }
    return std::nullopt;
}

}  // namespace

std::vector<FileInUse> FilesInUse(const std::string& path, const std::string& logFolder) {
    std::vector<FileInUse> files;
    if (!Platform::Path::IsServerPath(path)) {
        files.push_back({path, "the database file"});
    } else if (const auto file = LoopbackServerFile(path)) {
        files.push_back({*file, "the database file"});
    }
    files.push_back({logFolder.empty() ? kLogFile : logFolder + "/" + kLogFile, "the database log"});
    return files;
}

}  // namespace Orvane::Interchange
