// The 8-bit name of a file for the file system and FreeImage.
#include "drawing/file_system_path.h"

namespace Orvane::Drawing {

std::optional<std::string> FileSystemPath(const Platform::String& path) {
    if (path.find(u'\0') != Platform::String::npos) {
        return std::nullopt;
    }
    return Platform::ToUtf8(path);
}

}  // namespace Orvane::Drawing
