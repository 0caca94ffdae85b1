#pragma once

#include "interchange/descriptor_output.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Orvane::Interchange {

// A file that the command has open and that an export must never replace.
struct FileInUse {
    std::string path;
    std::string what;  // "the database file", for the message
};

// The file an export writes. A regular file (or a new one) is written as a
// temporary file in the target's folder, which is renamed over the target
// only when every byte of it is written and synced, so a failed export
// leaves an existing target unchanged and no temporary file behind. A target
// that is no regular file (a terminal, /dev/null, a pipe) is written
// directly. Symbolic links are followed: the file they lead to is replaced.
class ExportFile {
public:
    // Refuses, as a InterchangeError and before anything is written, a target that
    // is one of `inUse` (the same file by device and inode, whatever the
    // path's spelling or links), a directory, a Firebird database (by its
    // header, database_header.h), or a file that cannot be read to tell.
    ExportFile(const std::string& path, const std::vector<FileInUse>& inUse);
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    // Creates the file to write to; InterchangeError when it cannot be created.
    std::ostream& Open();
    // Flushes, syncs and closes the file and puts it in place (unless the
    // target has become a database meanwhile); InterchangeError naming the
    // cause of any failure, the target then as it was.
    void Commit();

private:
    [[noreturn]] void Fail(const std::string& cause);
    void CloseAndRemove() noexcept;

    std::string m_Path;     // as the user gave it, for messages
    std::string m_Target;   // the file replaced, links followed
    bool m_Direct = false;  // not a regular file: written in place
    bool m_Exists = false;
    unsigned m_Mode = 0;  // the existing target's permission bits
    unsigned m_Owner = 0, m_Group = 0;
    std::string m_Temporary;
    int m_Descriptor = -1;
    std::unique_ptr<DescriptorStream> m_Stream;
};

}  // namespace Orvane::Interchange
