#include "drawing/targa_unpack.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace Orvane::Drawing {

namespace {

constexpr std::size_t HeaderSize = 18;

unsigned Word(const std::vector<uint8_t>& bytes, std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

}  // namespace

std::optional<std::vector<uint8_t>> UnpackRunLengthTarga(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    char header[HeaderSize];
    if (!file.read(header, HeaderSize) || header[2] < 9 || header[2] > 11)
        return std::nullopt;
    file.seekg(0);
    const std::vector<uint8_t> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (in.size() < HeaderSize)
        return std::nullopt;

    const std::size_t colourMapBytes = in[1] == 1 ? std::size_t{Word(in, 5)} * ((in[7] + 7u) / 8u) : 0;
    const std::size_t pixelData = HeaderSize + in[0] + colourMapBytes;
    const std::size_t pixelBytes = (in[16] + 7u) / 8u;
    const std::size_t pixels = std::size_t{Word(in, 12)} * Word(in, 14);
    if (pixelBytes == 0 || pixelData > in.size())
        return std::nullopt;
    // A run packet of two bytes or more covers at most 128 pixels, so a file
    // that could not cover the image is refused before anything is allocated.
    if (pixels / 128 > (in.size() - pixelData))
        return std::nullopt;

    std::vector<uint8_t> out(pixelData + pixels * pixelBytes);
    std::memcpy(out.data(), in.data(), pixelData);
    out[2] = static_cast<uint8_t>(in[2] - 8);

    std::size_t read = pixelData;
    std::size_t written = pixelData;
    std::size_t covered = 0;
    while (covered < pixels) {
        if (read >= in.size())
            return std::nullopt;
        const unsigned packet = in[read++];
        const std::size_t count = (packet & 0x7Fu) + 1;
        if (covered + count > pixels)
            return std::nullopt;
        const std::size_t stored = (packet & 0x80u) ? pixelBytes : count * pixelBytes;
        if (in.size() - read < stored)
            return std::nullopt;
        if (packet & 0x80u) {
            for (std::size_t i = 0; i < count; ++i, written += pixelBytes)
                std::memcpy(out.data() + written, in.data() + read, pixelBytes);
        } else {
            std::memcpy(out.data() + written, in.data() + read, stored);
            written += stored;
        }
        read += stored;
        covered += count;
    }
    return out;
}

}  // namespace Orvane::Drawing
