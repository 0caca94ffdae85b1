#include "server_files.h"

namespace Bench {

void ShareWithServer(const std::filesystem::path& in_Path) {
    using std::filesystem::perms;
    const bool directory = std::filesystem::is_directory(in_Path);
    std::filesystem::permissions(in_Path, directory
                                              ? perms::all
                                              : perms::owner_read | perms::owner_write | perms::group_read |
                                                    perms::group_write | perms::others_read | perms::others_write);
}

}  // namespace Bench
