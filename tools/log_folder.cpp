#include "tools/log_folder.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace OrvaneTool {

namespace {

std::optional<std::string>& Chosen() {
    static std::optional<std::string> folder;
    return folder;
}

// The base of the user's state files, as the XDG base directory rules have
// it.
std::filesystem::path StateHome() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
        return state;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : "/";
    }
    return std::filesystem::path(home) / ".local" / "state";
}

std::string StateFolder() {
    const std::filesystem::path folder = StateHome() / "orvane";
    std::error_code ec;
    std::filesystem::create_directories(folder.parent_path(), ec);
    if (std::filesystem::create_directory(folder, ec)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    }
    return folder.string();
}

}  // namespace

void LogFolder::Choose(std::string in_Folder) { Chosen() = std::move(in_Folder); }

const std::string& LogFolder::Path() {
    if (!Chosen()) {
        Chosen() = StateFolder();
    }
    return *Chosen();
}

}  // namespace OrvaneTool
