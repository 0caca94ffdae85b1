// What a database path names: a file of this machine or a database on a
// server, and the files that a session on it keeps open.
#include "interchange/database_paths.h"

#include <optional>

namespace Orvane::Interchange {

namespace {

// The log file that every session writes into the working directory.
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

std::vector<FileInUse> FilesInUse(const std::string& path) {
    std::vector<FileInUse> files;
    if (!IsServerPath(path)) {
        files.push_back({path, "the database file"});
    } else if (const auto file = LoopbackServerFile(path)) {
        files.push_back({*file, "the database file"});
    }
    files.push_back({kLogFile, "the database log"});
    return files;
}

bool IsServerPath(std::string_view path) {
    const std::size_t colon = path.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == path.size()) {
        return false;
    }
    std::string_view host = path.substr(0, colon);
    if (const std::size_t slash = host.find('/'); slash != std::string_view::npos) {
        // "host/port": the part after the slash must be a port number.
        const std::string_view port = host.substr(slash + 1);
        if (slash == 0 || port.empty() || port.find_first_not_of("0123456789") != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace Orvane::Interchange
