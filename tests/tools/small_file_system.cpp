#include "small_file_system.h"

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace ToolTests {

namespace {

// The namespace is made once per process; its mounts stay private to it.
std::string PrivateMounts() {
    static const std::string problem = [] {
        if (::geteuid() != 0) {
            return std::string("mounting a small file system needs root");
        }
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return std::string("no mount namespace of its own: ") + std::strerror(errno);
        }
        return std::string();
    }();
    return problem;
}

}  // namespace

SmallFileSystem::SmallFileSystem(const std::filesystem::path& folder, std::size_t bytes) : m_Folder(folder) {
    m_Problem = PrivateMounts();
    if (!m_Problem.empty()) {
        return;
    }
    std::filesystem::create_directories(folder);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        m_Problem = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
}

SmallFileSystem::~SmallFileSystem() {
    if (m_Problem.empty()) {
        ::umount2(m_Folder.c_str(), MNT_DETACH);
    }
}

}  // namespace ToolTests
