// The 8-bit name by which the file system and FreeImage know a file, refused when a NUL would cut it short.
#pragma once

#include <orvane/platform/string.h>

#include <optional>
#include <string>

namespace Orvane::Drawing {

// The bytes by which the file system and FreeImage name the file: the path
// as UTF-8 (the system has no 8-bit code page of its own). No value when the
// path holds a NUL character, which would cut the 8-bit name short and so
// name another file.
std::optional<std::string> FileSystemPath(const Platform::String& path);

}  // namespace Orvane::Drawing
