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

// Runs a script through isql-fb on the database file (embedded, as root)
// and gives its standard output. An empty path runs the script without a
// database (for a script that creates one). in_Options go on isql's command
// line (for instance "-ch UTF8" for the connection's character set).
std::string Isql(const std::string& databasePath, const std::string& script, const std::string& in_Options = "");

}  // namespace TestSupport
