#include "interchange/export_file.h"
#include "interchange/stop_request.h"

#include "interchange/database_header.h"
#include "interchange/file_identity.h"
#include "interchange/interchange_error.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvane::Interchange {

namespace {

namespace fs = std::filesystem;

// Follows symbolic links to the name of the file they lead to, which need
// not exist yet; at most as many links as the system itself follows.
fs::path FollowLinks(fs::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) {
            return path;
        }
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) {
            return path;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

std::string SystemError() { return std::strerror(errno); }

}  // namespace

ExportFile::ExportFile(const std::string& path, const std::vector<FileInUse>& inUse)
    : m_Path(path), m_Target(FollowLinks(path).string()) {
    struct stat status {};
    if (::stat(m_Target.c_str(), &status) == 0) {
        m_Exists = true;
        if (S_ISDIR(status.st_mode)) {
            throw InterchangeError(fmt::format("{}: is a directory; nothing was written", m_Path));
        }
        m_Direct = !S_ISREG(status.st_mode);
        m_Mode = status.st_mode & 0777;
        m_Owner = status.st_uid;
        m_Group = status.st_gid;
        const FileIdentity target{status.st_dev, status.st_ino};
        for (const FileInUse& file : inUse) {
            if (IdentityOf(file.path) == target) {
                throw InterchangeError(
                    fmt::format("{}: the output is {} {} itself; nothing was written", m_Path, file.what, file.path));
            }
        }
        // Another database, which another process may have open: replacing
        // it would lose it once its last attachment closes. A file whose
        // start cannot be read cannot be told from one.
        if (S_ISREG(status.st_mode) || S_ISBLK(status.st_mode)) {
            switch (ReadDatabaseHeader(m_Target)) {
                case DatabaseHeader::database:
                    throw InterchangeError(
                        fmt::format("{}: the output is a Firebird database; nothing was written", m_Path));
                case DatabaseHeader::unreadable:
                    throw InterchangeError(fmt::format(
                        "{}: cannot read the file to make sure that it is no database: {}; nothing was written", m_Path,
                        SystemError()));
                case DatabaseHeader::none: break;
            }
        }
    }
    // A file that does not exist yet may still be one that the command is
    // about to create under that name.
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(fs::absolute(m_Target, ec), ec);
    for (const FileInUse& file : inUse) {
        std::error_code other;
        if (!ec && fs::weakly_canonical(fs::absolute(file.path, other), other) == target && !other) {
            throw InterchangeError(
                fmt::format("{}: the output is {} {} itself; nothing was written", m_Path, file.what, file.path));
        }
    }
}

ExportFile::~ExportFile() { CloseAndRemove(); }

void ExportFile::CloseAndRemove() noexcept {
    StopRequest::SetTemporaryFile("");
    m_Stream.reset();
    if (m_Descriptor >= 0) {
        ::close(m_Descriptor);
        m_Descriptor = -1;
    }
    if (!m_Temporary.empty()) {
        ::unlink(m_Temporary.c_str());
        m_Temporary.clear();
        StopRequest::SetTemporaryFile("");
    }
}

void ExportFile::Fail(const std::string& cause) {
    CloseAndRemove();
    const char* left = m_Direct ? "" : m_Exists ? "; the file was not changed" : "; no file was written";
    throw InterchangeError(fmt::format("{}: cannot write the file: {}{}", m_Path, cause, left));
}

std::ostream& ExportFile::Open() {
    if (m_Direct) {
        m_Descriptor = ::open(m_Target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
        if (m_Descriptor < 0) {
            Fail(SystemError());
        }
    } else {
        // A name of our own beside the target, so that the rename stays on
        // one file system; created with the mode a new file gets (the
        // umask applies), exclusively, so that no other file is opened.
        const fs::path target(m_Target);
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        std::random_device random;
        for (int attempt = 0; attempt < 100 && m_Descriptor < 0; ++attempt) {
            const std::string name =
                (folder / fmt::format(".{}.{:08x}.tmp", target.filename().string(), random())).string();
            m_Descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_Descriptor >= 0) {
                m_Temporary = name;
                StopRequest::SetTemporaryFile(name);
            } else if (errno != EEXIST) {
                throw InterchangeError(fmt::format("{}: cannot create a file in {}: {}; nothing was written", m_Path,
                                                   folder.string(), SystemError()));
            }
        }
        if (m_Descriptor < 0) {
            throw InterchangeError(
                fmt::format("{}: cannot create a file in {}; nothing was written", m_Path, folder.string()));
        }
        if (m_Exists) {
            // The new file takes the old one's owner where that is allowed,
            // and its permissions in any case.
            [[maybe_unused]] const int owned = ::fchown(m_Descriptor, m_Owner, m_Group);
            ::fchmod(m_Descriptor, m_Mode);
        }
    }
    m_Stream = std::make_unique<DescriptorStream>(m_Descriptor);
    return *m_Stream;
}

void ExportFile::Commit() {
    // A signal that came while the rows were written stops the export
    // before its target changes.
    if (StopRequest::Requested()) {
        CloseAndRemove();
        StopRequest::ThrowIfRequested(m_Direct   ? ""
                                      : m_Exists ? "; the file was not changed"
                                                 : "; no file was written");
    }
    if (const std::string failure = m_Stream->Finish(); !failure.empty()) {
        Fail(failure);
    }
    m_Stream.reset();
    if (!m_Direct && ::fsync(m_Descriptor) != 0) {
        Fail(SystemError());
    }
    const int closed = ::close(m_Descriptor);
    m_Descriptor = -1;
    if (closed != 0) {
        Fail(SystemError());
    }
    if (!m_Direct) {
        // The target may have become a database since it was looked at.
        if (::access(m_Target.c_str(), F_OK) == 0 && ReadDatabaseHeader(m_Target) != DatabaseHeader::none) {
            Fail("it is a Firebird database now, or cannot be read");
        }
        if (::rename(m_Temporary.c_str(), m_Target.c_str()) != 0) {
            Fail(SystemError());
        }
        m_Temporary.clear();
        StopRequest::SetTemporaryFile("");
    }
}

}  // namespace Orvane::Interchange
