#include "image_fixtures.h"

#include <fstream>
#include <stdexcept>

namespace DrawingTests {

void WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write fixture " + path.string());
}

Bytes TargaHeader(uint8_t imageType, uint16_t width, uint16_t height, uint8_t depth, uint8_t descriptor)
{
    return {0, 0, imageType, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
            static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8), depth, descriptor};
}

Dib AllocateDib(unsigned width, unsigned height, unsigned depth, const std::vector<RGBQUAD>& palette)
{
    Dib dib(FreeImage_Allocate(static_cast<int>(width), static_cast<int>(height), static_cast<int>(depth)));
    if (!dib)
        throw std::runtime_error("cannot allocate fixture bitmap");
    RGBQUAD* entries = FreeImage_GetPalette(dib.get());
    for (std::size_t i = 0; i < palette.size(); ++i)
        entries[i] = palette[i];
    return dib;
}

void SetIndices(FIBITMAP* dib, unsigned storedRow, const std::vector<uint8_t>& indices)
{
    for (unsigned x = 0; x < indices.size(); ++x) {
        BYTE index = indices[x];
        FreeImage_SetPixelIndex(dib, x, storedRow, &index);
    }
}

}  // namespace DrawingTests
