#pragma once

#include <filesystem>
#include <string>

namespace TestSupport {

// The path by which a test names a database file in `dir`. On the embedded
// engine that is the plain file path. When the environment variable
// ORVANE_TEST_DB_HOST is set (for example to "localhost"), the tests run against
// a Firebird server and the path becomes "host:/dir/name".
std::string DatabasePath(const std::filesystem::path& dir, const std::string& name);

// True when the tests run against a server (ORVANE_TEST_DB_HOST is set).
bool UsingServer();

}  // namespace TestSupport
