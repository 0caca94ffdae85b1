#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace ToolTests {

// A file system of `bytes` (tmpfs) on a new folder, for runs that fill a
// disk. It is mounted in a mount namespace of the test process's own, which
// the tool processes it starts share, so nothing outside sees it and it goes
// with the process at the latest. Needs root (CAP_SYS_ADMIN): Problem() says
// why it is missing otherwise.
class SmallFileSystem {
public:
    SmallFileSystem(const std::filesystem::path& folder, std::size_t bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Empty when mounted; otherwise why not, for a skipped test.
    const std::string& Problem() const { return m_Problem; }

private:
    std::filesystem::path m_Folder;
    std::string m_Problem;
};

}  // namespace ToolTests
