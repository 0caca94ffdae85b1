#include "drawing/targa_check.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace Orvane::Drawing {

namespace {

constexpr std::size_t HeaderSize = 18;

unsigned Word(const unsigned char* bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8);
}

// Unpacks the packets that follow the pixel data's start into an
// uncompressed copy of the file. Truncated if the file ends first; Corrupt if
// the last packet runs past the last pixel.
TargaCheck Unpack(const std::vector<uint8_t>& in, std::size_t pixelData, uint64_t pixels, std::size_t pixelBytes)
{
    // A run packet covers at most 128 pixels with 1 + pixelBytes bytes, so a
    // file too short to cover the image is refused before anything is
    // allocated for it.
    const uint64_t stored = in.size() - pixelData;
    if (pixels > (stored / (1 + pixelBytes) + 1) * 128)
        return {TargaVerdict::Truncated, {}};

    std::vector<uint8_t> out(pixelData + pixels * pixelBytes);
    std::memcpy(out.data(), in.data(), pixelData);
    out[2] = static_cast<uint8_t>(in[2] - 8);

    std::size_t read = pixelData;
    std::size_t written = pixelData;
    uint64_t covered = 0;
    while (covered < pixels) {
        if (read >= in.size())
            return {TargaVerdict::Truncated, {}};
        const unsigned packet = in[read++];
        const std::size_t count = (packet & 0x7Fu) + 1;
        // A run packet stores one pixel for all its count; a raw packet
        // stores each of them.
        const std::size_t bytes = (packet & 0x80u) ? pixelBytes : count * pixelBytes;
        if (in.size() - read < bytes)
            return {TargaVerdict::Truncated, {}};
        if (covered + count > pixels)
            return {TargaVerdict::Corrupt, {}};
        if (packet & 0x80u) {
            for (std::size_t i = 0; i < count; ++i, written += pixelBytes)
                std::memcpy(out.data() + written, in.data() + read, pixelBytes);
        } else {
            std::memcpy(out.data() + written, in.data() + read, bytes);
            written += bytes;
        }
        read += bytes;
        covered += count;
    }
    return {TargaVerdict::Complete, std::move(out)};
}

}  // namespace

TargaCheck CheckTargaFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {TargaVerdict::Unreadable, {}};
    unsigned char header[HeaderSize];
    if (!file.read(reinterpret_cast<char*>(header), HeaderSize))
        return {TargaVerdict::Unreadable, {}};

    const unsigned idLength = header[0];
    const unsigned colourMapType = header[1];
    const unsigned imageType = header[2];
    const unsigned colourMapLength = Word(header, 5);
    const unsigned colourMapEntryBits = header[7];
    const uint64_t width = Word(header, 12);
    const uint64_t height = Word(header, 14);
    const unsigned pixelBits = header[16];

    const bool runLength = imageType >= 9;
    const unsigned baseType = runLength ? imageType - 8 : imageType;
    if (baseType < 1 || baseType > 3 || (imageType > 3 && !runLength) || imageType > 11)
        return {TargaVerdict::Unreadable, {}};
    if (width == 0 || height == 0)
        return {TargaVerdict::Unreadable, {}};
    if (pixelBits != 8 && pixelBits != 15 && pixelBits != 16 && pixelBits != 24 && pixelBits != 32)
        return {TargaVerdict::Unreadable, {}};
    if (colourMapType > 1)
        return {TargaVerdict::Unreadable, {}};
    // A colour-mapped image needs a colour map of a known entry size; the
    // other types may carry one, which is then passed over. The decoder keeps
    // a colour table of 256 entries, so a map may not reach past entry 255;
    // grey images have one byte per pixel.
    if (baseType == 1 && (colourMapType != 1 || colourMapLength == 0 || pixelBits != 8))
        return {TargaVerdict::Unreadable, {}};
    if (baseType == 3 && pixelBits != 8)
        return {TargaVerdict::Unreadable, {}};
    if (colourMapType == 1 && colourMapEntryBits != 15 && colourMapEntryBits != 16 && colourMapEntryBits != 24 &&
        colourMapEntryBits != 32)
        return {TargaVerdict::Unreadable, {}};
    if (colourMapType == 1 && Word(header, 3) + colourMapLength > 256)
        return {TargaVerdict::Unreadable, {}};

    const uint64_t pixelBytes = (pixelBits + 7u) / 8u;
    uint64_t pixelData = HeaderSize + idLength;
    if (colourMapType == 1)
        pixelData += static_cast<uint64_t>(colourMapLength) * ((colourMapEntryBits + 7u) / 8u);
    const uint64_t pixels = width * height;

    if (!runLength) {
        file.seekg(0, std::ios::end);
        const std::streamoff size = file.tellg();
        if (size < 0)
            return {TargaVerdict::Unreadable, {}};
        return {pixelData + pixels * pixelBytes <= static_cast<uint64_t>(size) ? TargaVerdict::Complete
                                                                               : TargaVerdict::Truncated,
                {}};
    }
    file.seekg(0);
    const std::vector<uint8_t> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (pixelData > in.size())
        return {TargaVerdict::Truncated, {}};
    return Unpack(in, static_cast<std::size_t>(pixelData), pixels, static_cast<std::size_t>(pixelBytes));
}

}  // namespace Orvane::Drawing
