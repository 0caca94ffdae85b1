#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace Orvane::Interchange {

// A file as the system knows it: its device and inode. Two paths (through
// symbolic or hard links, "..", another mount of the same file system) name
// the same file exactly when their identities are equal.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file that `path` names (links followed); nothing when
// there is no such file.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// The identity of the file open on `descriptor`.
std::optional<FileIdentity> IdentityOfDescriptor(int descriptor);

}  // namespace Orvane::Interchange
