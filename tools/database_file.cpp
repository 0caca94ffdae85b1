#include "tools/database_file.h"

#include "tools/identifier.h"
#include "tools/tool_error.h"

#include "platform/exceptions.h"
#include "platform/string.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace OrvaneTool {

namespace {

// Local files only: the checks that tell a user what is wrong before the
// engine, which answers every failure with "Unable to load Database", is
// asked.
void CheckLocalFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            throw ToolError(fmt::format("{}: no such file", path));
        }
        throw ToolError(fmt::format("{}: cannot read the file: {}", path, std::strerror(errno)));
    }
    if (S_ISDIR(status.st_mode)) {
        throw ToolError(fmt::format("{}: is a directory, not a database file", path));
    }
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        throw ToolError(fmt::format("{}: cannot read the file: {}", path, std::strerror(errno)));
    }
    ::close(fd);
}

// The path as the session receives it: the session narrows each 16-bit unit
// to its low byte, so the path's bytes travel as Latin-1 units and arrive
// unchanged, whatever the file system's encoding of the name.
Platform::String SessionPath(const std::string& path) { return Platform::FromLatin1(path); }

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

std::unique_ptr<Orvane::Data::GAuthoring> OpenDatabase(const std::string& path) {
    const bool server = IsServerPath(path);
    if (!server) {
        CheckLocalFile(path);
    }
    try {
        return std::make_unique<Orvane::Data::GAuthoring>(SessionPath(path));
    } catch (const Platform::ApplicationException& error) {
        throw ToolError(fmt::format("{}: the database could not be prepared for use ({})", path, error.what()));
    } catch (const Platform::Exception&) {
        if (server) {
            throw ToolError(fmt::format("{}: cannot open the database on the server (is the server running, and "
                                        "are ISC_USER and ISC_PASSWORD right? see database_fb.log)",
                                        path));
        }
        throw ToolError(fmt::format("{}: not a Firebird database, or the engine cannot open it (see database_fb.log)", path));
    }
}

std::unique_ptr<Orvane::Data::GAuthoring> CreateDatabase(const std::string& path) {
    if (!IsServerPath(path)) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            throw ToolError(fmt::format("{}: the file exists already; nothing was changed", path));
        }
        const std::filesystem::path parent = std::filesystem::absolute(path, ec).parent_path();
        if (!std::filesystem::is_directory(parent, ec)) {
            throw ToolError(fmt::format("{}: the directory {} does not exist", path, parent.string()));
        }
    }
    std::unique_ptr<Orvane::Data::GAuthoring> database;
    try {
        database = Orvane::Data::GAuthoring::Create(SessionPath(path));
    } catch (const std::exception& error) {
        throw ToolError(fmt::format("{}: the database was created but cannot be opened ({})", path, error.what()));
    }
    if (!database) {
        throw ToolError(fmt::format("{}: the database cannot be created (see database_fb.log)", path));
    }
    return database;
}

std::vector<std::string> UserTableNames(Orvane::Data::GAuthoring& database) {
    std::vector<std::string> names;
    for (const Platform::String& listed : database.TableNames()) {
        std::string name = Platform::ToUtf8(listed);
        if (!IsSystemTableName(name)) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

bool HasTable(Orvane::Data::GAuthoring& database, const std::string& table) {
    const std::vector<std::string> names = UserTableNames(database);
    return std::find(names.begin(), names.end(), table) != names.end();
}

void RequireTable(Orvane::Data::GAuthoring& database, const std::string& path, const std::string& table) {
    if (!HasTable(database, table)) {
        throw ToolError(fmt::format("{}: there is no table {}", path, table));
    }
}

}  // namespace OrvaneTool
