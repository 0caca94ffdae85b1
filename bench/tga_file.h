#pragma once

#include <filesystem>

namespace Bench {

inline constexpr int kImageSide = 2048;

// Writes an uncompressed 32-bit targa file (8 alpha bits, bottom-left
// origin) of kImageSide x kImageSide pixels with a gradient in every channel.
void WriteTestTarga(const std::filesystem::path& in_Path);

}  // namespace Bench
