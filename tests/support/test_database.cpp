#include "test_database.h"

#include <cstdlib>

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

}  // namespace TestSupport
