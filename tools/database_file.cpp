#include "tools/database_file.h"
#include "interchange/database_paths.h"
#include "interchange/stop_request.h"

#include "interchange/ascii_case.h"
#include "interchange/database_failure.h"
#include "interchange/file_identity.h"
#include "interchange/identifier.h"
#include "tools/interruption.h"
#include "tools/log_folder.h"
#include "tools/progress_bar.h"
#include "interchange/interchange_error.h"

#include <orvane/platform/exceptions.h>
#include <orvane/platform/string.h>

#include <orvane/platform/path.h>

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

using namespace Orvane::Interchange;

namespace {

// The smallest file that can be a Firebird database: one page.
constexpr off_t kSmallestDatabase = 4096;

// Local files only: the checks that tell a user what is wrong before the
// engine is asked. Gives the file's size.
off_t CheckLocalFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            throw InterchangeError(fmt::format("{}: no such file", path));
        }
        throw InterchangeError(fmt::format("{}: cannot read the file: {}", path, std::strerror(errno)));
    }
    if (S_ISDIR(status.st_mode)) {
        throw InterchangeError(fmt::format("{}: is a directory, not a database file", path));
    }
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        throw InterchangeError(fmt::format("{}: cannot read the file: {}", path, std::strerror(errno)));
    }
    ::close(fd);
    // Output appended to the database would destroy it.
    if (IdentityOfDescriptor(STDOUT_FILENO) == FileIdentity{status.st_dev, status.st_ino}) {
        throw InterchangeError(
            fmt::format("{}: standard output is the database file itself; nothing was written", path));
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

// The sessions' options: their log in the tool's log folder, and nothing
// printed (the tool's line for a failure holds the engine's words).
Orvane::Data::SessionOptions ToolSession() {
    Orvane::Data::SessionOptions options;
    options.LogFolder = Platform::FromUtf8(LogFolder::Path());
    return options;
}

}  // namespace

DatabaseHandle::DatabaseHandle(std::unique_ptr<Orvane::Data::GAuthoring> database, std::string_view left)
    : m_Database(std::move(database)) {
    Interruption::Watch(m_Database.get());
    // A signal that came while the database was opened (which cannot be
    // cancelled) stops the command now, before it starts its work.
    if (StopRequest::Requested()) {
        Interruption::Unwatch(m_Database.get());
        StopRequest::ThrowIfRequested(left);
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
    const bool server = Orvane::Platform::Path::IsServerPath(path);
    const off_t size = server ? 0 : CheckLocalFile(path);
    Interruption::Activity activity("opening " + path);
    ProgressBar progress("Opening " + path);
    progress.Show("");
    std::unique_ptr<Orvane::Data::GAuthoring> database;
    try {
        database = std::make_unique<Orvane::Data::GAuthoring>(SessionPath(path), ToolSession());
    } catch (const Platform::ApplicationException& error) {
        throw InterchangeError(fmt::format("{}: the database could not be prepared for use: {}", path,
                                           CauseText(error, path, error.what())));
    } catch (const Platform::Exception& error) {
        throw InterchangeError(OpenFailure(error, path, server, size));
    }
    return DatabaseHandle(std::move(database), "");
}

DatabaseHandle CreateDatabase(const std::string& path) {
    if (!Orvane::Platform::Path::IsServerPath(path)) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            throw InterchangeError(fmt::format("{}: the file exists already; nothing was changed", path));
        }
        const std::filesystem::path parent = std::filesystem::absolute(path, ec).parent_path();
        if (!std::filesystem::is_directory(parent, ec)) {
            throw InterchangeError(fmt::format("{}: the directory {} does not exist", path, parent.string()));
        }
        if (::access(parent.c_str(), W_OK) != 0) {
            throw InterchangeError(
                fmt::format("{}: cannot create a file in {}: {}", path, parent.string(), std::strerror(errno)));
        }
    }
    Interruption::Activity activity("creating " + path);
    std::unique_ptr<Orvane::Data::GAuthoring> database;
    try {
        database = Orvane::Data::GAuthoring::Create(SessionPath(path), ToolSession());
    } catch (const Platform::Exception& error) {
        throw InterchangeError(fmt::format("{}: the database was created but cannot be opened: {}", path,
                                           CauseText(error, path, error.what())));
    }
    if (!database) {
        // The library gives no cause for a database it could not create.
        throw InterchangeError(fmt::format("{}: the engine cannot create the database", path));
    }
    return DatabaseHandle(std::move(database), fmt::format("; the database {} was created", path));
}

}  // namespace OrvaneTool
