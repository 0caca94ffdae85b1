#include "temp_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport {

ScopedTempDir::ScopedTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern;
    // A Firebird server process (not root) must be able to create and open
    // database files here when the tests run against a server.
    ::chmod(m_path.c_str(), 0777);
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_path);
}

ScopedTempDir::~ScopedTempDir() {
    std::error_code ec;
    std::filesystem::current_path(m_previous, ec);
    if (std::getenv("ORVANE_KEEP_TEST_DIRS") == nullptr) {
        std::filesystem::remove_all(m_path, ec);
    }
}

}  // namespace TestSupport
