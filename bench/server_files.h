#pragma once

#include <filesystem>

// A server run's database files are opened by the server's own user, not by
// the benchmark's: the benchmark's directories and the files it copies are
// opened to every user (as the test suite's temporary directories are).
namespace Bench {

void ShareWithServer(const std::filesystem::path& in_Path);

}  // namespace Bench
