#include "test_database.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace TestSupport {

bool UsingServer() {
    const char* host = std::getenv("ORVANE_TEST_DB_HOST");
    return host != nullptr && *host != '\0';
}

std::string DatabasePath(const std::filesystem::path& dir, const std::string& name) {
    const std::string file = (std::filesystem::absolute(dir) / name).string();
    if (!UsingServer()) {
        return file;
    }
    return std::string(std::getenv("ORVANE_TEST_DB_HOST")) + ":" + file;
}

std::string Isql(const std::string& databasePath, const std::string& script, const std::string& in_Options) {
    const std::string scriptFile = "isql-script.sql";
    std::ofstream(scriptFile) << script;
    const std::string database = databasePath.empty() ? "" : "'" + databasePath + "'";
    // Bounded: an engine that waits for ever must not hold the test.
    const std::string command =
        "timeout -s KILL 60 isql-fb -q -user SYSDBA " + in_Options + " " + database + " < " + scriptFile + " 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
        ::pclose(pipe);
    }
    std::remove(scriptFile.c_str());
    return output;
}

}  // namespace TestSupport
