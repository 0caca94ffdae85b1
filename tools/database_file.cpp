#include "tools/database_file.h"

#include "tools/ascii_case.h"
#include "tools/database_failure.h"
#include "tools/file_identity.h"
#include "tools/identifier.h"
#include "tools/interruption.h"
#include "tools/progress_bar.h"
#include "tools/tool_error.h"

#include <orvane/platform/exceptions.h>
#include <orvane/platform/string.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform = Orvane::Platform;

namespace OrvaneTool {

namespace {

// The smallest file that can be a Firebird database: one page.
constexpr off_t kSmallestDatabase = 4096;

// Local files only: the checks that tell a user what is wrong before the
// engine is asked. Gives the file's size.
off_t CheckLocalFile(const std::string& path) {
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
    // Output appended to the database would destroy it.
    if (IdentityOfDescriptor(STDOUT_FILENO) == FileIdentity{status.st_dev, status.st_ino}) {
        throw ToolError(fmt::format("{}: standard output is the database file itself; nothing was written", path));
    }
    return status.st_size;
}

// Why the engine did not open the database at `path`, as one message.
std::string OpenFailure(const Platform::Exception& error, const std::string& path, bool server, off_t size) {
    const FailureCause cause = CauseOf(error, path);
    if (cause.cause == EngineCause::Cancelled || cause.cause == EngineCause::NotADatabase) {
        return fmt::format("{}: {}", path, cause.text);
    }
    // The engine cannot even read the first page of a file this short.
    if (!server && cause.cause == EngineCause::ReadFailed && size < kSmallestDatabase) {
        return fmt::format("{}: not a Firebird database: the file is too short to be one (Firebird: {})", path,
                           error.Detail());
    }
    return fmt::format("{}: cannot open the database{}: {}", path, server ? " on the server" : "",
                       cause.text.empty() ? "the engine gave no reason" : cause.text);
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

DatabaseHandle::DatabaseHandle(std::unique_ptr<Orvane::Data::GAuthoring> database, std::string_view left)
    : m_Database(std::move(database)) {
    Interruption::Watch(m_Database.get());
    // A signal that came while the database was opened (which cannot be
    // cancelled) stops the command now, before it starts its work.
    if (Interruption::Requested()) {
        Interruption::Unwatch(m_Database.get());
        Interruption::ThrowIfRequested(left);
    }
}

DatabaseHandle::DatabaseHandle(DatabaseHandle&& other) noexcept : m_Database(std::move(other.m_Database)) {}

DatabaseHandle::~DatabaseHandle() {
    // Never watched once it is gone.
    Interruption::Unwatch(m_Database.get());
}

bool DatabaseHandle::DeleteFile() {
    Interruption::Unwatch(m_Database.get());
    Orvane::Data::GAuthoring& self = *m_Database;
    return self.Delete(m_Database);
}

DatabaseHandle OpenDatabase(const std::string& path) {
    const bool server = IsServerPath(path);
    const off_t size = server ? 0 : CheckLocalFile(path);
    Interruption::Activity activity("opening " + path);
    ProgressBar progress("Opening " + path);
    progress.Show("");
    std::unique_ptr<Orvane::Data::GAuthoring> database;
    try {
        database = std::make_unique<Orvane::Data::GAuthoring>(SessionPath(path));
    } catch (const Platform::ApplicationException& error) {
        throw ToolError(fmt::format("{}: the database could not be prepared for use: {}", path,
                                    CauseText(error, path, error.what())));
    } catch (const Platform::Exception& error) {
        throw ToolError(OpenFailure(error, path, server, size));
    }
    return DatabaseHandle(std::move(database), "");
}

DatabaseHandle CreateDatabase(const std::string& path) {
    if (!IsServerPath(path)) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            throw ToolError(fmt::format("{}: the file exists already; nothing was changed", path));
        }
        const std::filesystem::path parent = std::filesystem::absolute(path, ec).parent_path();
        if (!std::filesystem::is_directory(parent, ec)) {
            throw ToolError(fmt::format("{}: the directory {} does not exist", path, parent.string()));
        }
        if (::access(parent.c_str(), W_OK) != 0) {
            throw ToolError(
                fmt::format("{}: cannot create a file in {}: {}", path, parent.string(), std::strerror(errno)));
        }
    }
    Interruption::Activity activity("creating " + path);
    std::unique_ptr<Orvane::Data::GAuthoring> database;
    try {
        database = Orvane::Data::GAuthoring::Create(SessionPath(path));
    } catch (const Platform::Exception& error) {
        throw ToolError(fmt::format("{}: the database was created but cannot be opened: {}", path,
                                    CauseText(error, path, error.what())));
    }
    if (!database) {
        // The library gives no cause for a database it could not create.
        throw ToolError(fmt::format("{}: the engine cannot create the database", path));
    }
    return DatabaseHandle(std::move(database), fmt::format("; the database {} was created", path));
}

std::vector<std::string> UserTableNames(Orvane::Data::GAuthoring& database) {
    std::vector<std::string> names;
    const std::vector<Platform::String> tables = database.TableNames();
    // A listing that a signal cancelled comes back empty, not as a failure.
    Interruption::ThrowIfRequested();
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
        throw ToolError(
            fmt::format("{}: there is no table {}, only {} with the quoted {} {}: the library handles only "
                        "plain identifiers, which the database keeps in upper case, so it cannot work on "
                        "{}",
                        path, table, one ? "a table" : "tables", one ? "name" : "names", fmt::join(quoted, ", "),
                        one ? "that table" : "these tables"));
    }
    throw ToolError(fmt::format("{}: there is no table {}", path, table));
}

}  // namespace OrvaneTool
