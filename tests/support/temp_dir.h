#pragma once

#include <filesystem>

namespace TestSupport {

// A fresh directory under the system's temporary directory that becomes the
// working directory for the object's life (the session writes its log file
// "database_fb.log" into the working directory). The previous working
// directory is restored and the directory removed on destruction.
class ScopedTempDir {
public:
    ScopedTempDir();
    ~ScopedTempDir();
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};

}  // namespace TestSupport
