#include "drawing/targa_check.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace Orvane::Drawing {

namespace {

constexpr std::size_t HeaderSize = 18;

unsigned Word(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8);
}

// Walks the packets from the start of the pixel data until they cover the
// given number of pixels; false if the file ends first.
bool RunLengthDataComplete(const std::vector<unsigned char>& bytes, std::size_t at,
                           uint64_t pixels, uint64_t pixelBytes)
{
    uint64_t covered = 0;
    uint64_t position = at;
    while (covered < pixels) {
        if (position >= bytes.size())
            return false;
        const unsigned packet = bytes[position++];
        const uint64_t count = (packet & 0x7F) + 1;
        // A run packet stores one pixel for all its count; a raw packet
        // stores each of them.
        position += (packet & 0x80) ? pixelBytes : count * pixelBytes;
        if (position > bytes.size())
            return false;
        covered += count;
    }
    return true;
}

}  // namespace

bool TargaPixelDataComplete(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    if (file.bad() || bytes.size() < HeaderSize)
        return false;

    const unsigned idLength = bytes[0];
    const unsigned colourMapType = bytes[1];
    const unsigned imageType = bytes[2];
    const unsigned colourMapLength = Word(bytes, 5);
    const unsigned colourMapEntryBits = bytes[7];
    const uint64_t width = Word(bytes, 12);
    const uint64_t height = Word(bytes, 14);
    const uint64_t pixelBytes = (bytes[16] + 7u) / 8u;
    if (pixelBytes == 0)
        return true;

    uint64_t pixelData = HeaderSize + idLength;
    if (colourMapType == 1)
        pixelData += static_cast<uint64_t>(colourMapLength) * ((colourMapEntryBits + 7u) / 8u);
    const uint64_t pixels = width * height;

    switch (imageType) {
    case 1:  // colour-mapped
    case 2:  // true colour
    case 3:  // grey
        return pixelData + pixels * pixelBytes <= bytes.size();
    case 9:  // the same three, run-length encoded
    case 10:
    case 11:
        return pixelData <= bytes.size() &&
               RunLengthDataComplete(bytes, static_cast<std::size_t>(pixelData), pixels, pixelBytes);
    default:
        return true;
    }
}

}  // namespace Orvane::Drawing
