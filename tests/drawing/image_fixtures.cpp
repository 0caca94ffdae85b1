#include "image_fixtures.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace DrawingTests {

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write fixture " + path.string());
}

Bytes TargaHeader(uint8_t imageType, uint16_t width, uint16_t height, uint8_t depth, uint8_t descriptor) {
    return {0,
            0,
            imageType,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            static_cast<uint8_t>(width),
            static_cast<uint8_t>(width >> 8),
            static_cast<uint8_t>(height),
            static_cast<uint8_t>(height >> 8),
            depth,
            descriptor};
}

Bytes TargaHeader(uint8_t imageType, uint16_t width, uint16_t height, uint8_t depth, uint8_t descriptor,
                  const TargaMap& map) {
    Bytes header = TargaHeader(imageType, width, height, depth, descriptor);
    header[1] = 1;
    header[3] = static_cast<uint8_t>(map.first);
    header[4] = static_cast<uint8_t>(map.first >> 8);
    header[5] = static_cast<uint8_t>(map.length);
    header[6] = static_cast<uint8_t>(map.length >> 8);
    header[7] = map.entryBits;
    return header;
}

Bytes TargaColour(QRgb colour, unsigned bits) {
    const auto red = static_cast<uint8_t>(qRed(colour));
    const auto green = static_cast<uint8_t>(qGreen(colour));
    const auto blue = static_cast<uint8_t>(qBlue(colour));
    switch (bits) {
        case 15:
        case 16: {
            const unsigned packed = (red >> 3) << 10 | (green >> 3) << 5 | blue >> 3;
            return {static_cast<uint8_t>(packed), static_cast<uint8_t>(packed >> 8)};
        }
        case 24: return {blue, green, red};
        case 32: return {blue, green, red, static_cast<uint8_t>(qAlpha(colour))};
        default: throw std::invalid_argument("no targa colour of that size");
    }
}

Bytes RunLengthPackets(const Bytes& pixels, std::size_t pixelBytes, std::size_t rowPixels) {
    const auto same = [&](std::size_t a, std::size_t b) {
        return std::equal(pixels.begin() + a * pixelBytes, pixels.begin() + (a + 1) * pixelBytes,
                          pixels.begin() + b * pixelBytes);
    };
    Bytes packets;
    const std::size_t count = pixels.size() / pixelBytes;
    for (std::size_t rowStart = 0; rowStart < count; rowStart += rowPixels) {
        const std::size_t rowEnd = std::min(rowStart + rowPixels, count);
        for (std::size_t at = rowStart; at < rowEnd;) {
            const auto first = pixels.begin() + at * pixelBytes;
            std::size_t run = 1;
            while (at + run < rowEnd && run < 128 && same(at, at + run))
                ++run;
            if (run > 1) {
                packets.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
                packets.insert(packets.end(), first, first + pixelBytes);
                at += run;
                continue;
            }
            // Raw pixels up to the next two equal ones, the row's end or 128.
            std::size_t raw = 1;
            while (at + raw < rowEnd && raw < 128 && (at + raw + 1 >= rowEnd || !same(at + raw, at + raw + 1)))
                ++raw;
            packets.push_back(static_cast<uint8_t>(raw - 1));
            packets.insert(packets.end(), first, first + raw * pixelBytes);
            at += raw;
        }
    }
    return packets;
}

Dib AllocateDib(unsigned width, unsigned height, unsigned depth, const std::vector<RGBQUAD>& palette) {
    Dib dib(FreeImage_Allocate(static_cast<int>(width), static_cast<int>(height), static_cast<int>(depth)));
    if (!dib)
        throw std::runtime_error("cannot allocate fixture bitmap");
    RGBQUAD* entries = FreeImage_GetPalette(dib.get());
    for (std::size_t i = 0; i < palette.size(); ++i)
        entries[i] = palette[i];
    return dib;
}

void SetIndices(FIBITMAP* dib, unsigned storedRow, const std::vector<uint8_t>& indices) {
    for (unsigned x = 0; x < indices.size(); ++x) {
        BYTE index = indices[x];
        FreeImage_SetPixelIndex(dib, x, storedRow, &index);
    }
}

}  // namespace DrawingTests
