#include "tga_file.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace Bench {

void WriteTestTarga(const std::filesystem::path& in_Path) {
    std::uint8_t header[18] = {};
    header[2] = 2;  // uncompressed true-colour
    header[12] = kImageSide & 0xFF;
    header[13] = kImageSide >> 8;
    header[14] = kImageSide & 0xFF;
    header[15] = kImageSide >> 8;
    header[16] = 32;
    header[17] = 8;  // alpha bits; origin bottom left
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kImageSide) * kImageSide * 4);
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kImageSide + x) * 4];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x ^ y);
            p[3] = static_cast<std::uint8_t>(x + y);
        }
    std::ofstream out(in_Path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    if (!out)
        throw std::runtime_error("cannot write " + in_Path.string());
}

}  // namespace Bench
