#include "drawing/targa_check.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace Orvane::Drawing {

namespace {

constexpr std::size_t HeaderSize = 18;

unsigned Word(const unsigned char* bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8);
}

// Reads a file front to back through a buffer of its own, so that walking
// the packets of a run-length image costs one read call per buffer rather
// than one per packet, and never holds more than the buffer in memory.
class ForwardReader {
public:
    explicit ForwardReader(std::ifstream& file) : m_File(file), m_Buffer(std::size_t{1} << 16) {}

    // The next byte, or false at the end of the file (or a read error).
    bool Next(unsigned& out_Byte)
    {
        if (m_Pos == m_End && !Fill())
            return false;
        out_Byte = m_Buffer[m_Pos++];
        return true;
    }

    // Passes over count bytes; false if the file ends before all of them.
    bool Skip(uint64_t count)
    {
        while (count > 0) {
            if (m_Pos == m_End && !Fill())
                return false;
            const uint64_t step = std::min<uint64_t>(count, m_End - m_Pos);
            m_Pos += static_cast<std::size_t>(step);
            count -= step;
        }
        return true;
    }

private:
    bool Fill()
    {
        m_File.read(reinterpret_cast<char*>(m_Buffer.data()), static_cast<std::streamsize>(m_Buffer.size()));
        m_Pos = 0;
        m_End = static_cast<std::size_t>(m_File.gcount());
        return m_End > 0;
    }

    std::ifstream& m_File;
    std::vector<unsigned char> m_Buffer;
    std::size_t m_Pos = 0;
    std::size_t m_End = 0;
};

// Walks the packets from the start of the pixel data until they cover the
// given number of pixels. Truncated if the file ends first; Corrupt if the
// last packet runs past the last pixel (FreeImage then reads beyond its
// buffers).
TargaVerdict RunLengthVerdict(ForwardReader& reader, uint64_t pixels, uint64_t pixelBytes)
{
    uint64_t covered = 0;
    while (covered < pixels) {
        unsigned packet = 0;
        if (!reader.Next(packet))
            return TargaVerdict::Truncated;
        const uint64_t count = (packet & 0x7F) + 1;
        // A run packet stores one pixel for all its count; a raw packet
        // stores each of them.
        if (!reader.Skip((packet & 0x80) ? pixelBytes : count * pixelBytes))
            return TargaVerdict::Truncated;
        covered += count;
    }
    return covered == pixels ? TargaVerdict::Complete : TargaVerdict::Corrupt;
}

}  // namespace

TargaVerdict CheckTargaFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return TargaVerdict::Unreadable;
    unsigned char header[HeaderSize];
    if (!file.read(reinterpret_cast<char*>(header), HeaderSize))
        return TargaVerdict::Unreadable;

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
        return TargaVerdict::Unreadable;
    if (width == 0 || height == 0)
        return TargaVerdict::Unreadable;
    if (pixelBits != 8 && pixelBits != 15 && pixelBits != 16 && pixelBits != 24 && pixelBits != 32)
        return TargaVerdict::Unreadable;
    if (colourMapType > 1)
        return TargaVerdict::Unreadable;
    // A colour-mapped image needs a colour map of a known entry size; the
    // other types may carry one, which is then passed over. The decoder keeps
    // a colour table of 256 entries, so a map may not reach past entry 255;
    // grey images have one byte per pixel.
    if (baseType == 1 && (colourMapType != 1 || colourMapLength == 0 || pixelBits != 8))
        return TargaVerdict::Unreadable;
    if (baseType == 3 && pixelBits != 8)
        return TargaVerdict::Unreadable;
    if (colourMapType == 1 && colourMapEntryBits != 15 && colourMapEntryBits != 16 && colourMapEntryBits != 24 &&
        colourMapEntryBits != 32)
        return TargaVerdict::Unreadable;
    if (colourMapType == 1 && Word(header, 3) + colourMapLength > 256)
        return TargaVerdict::Unreadable;

    const uint64_t pixelBytes = (pixelBits + 7u) / 8u;
    uint64_t pixelData = HeaderSize + idLength;
    if (colourMapType == 1)
        pixelData += static_cast<uint64_t>(colourMapLength) * ((colourMapEntryBits + 7u) / 8u);
    const uint64_t pixels = width * height;

    if (!runLength) {
        file.seekg(0, std::ios::end);
        const std::streamoff size = file.tellg();
        if (size < 0)
            return TargaVerdict::Unreadable;
        return pixelData + pixels * pixelBytes <= static_cast<uint64_t>(size) ? TargaVerdict::Complete
                                                                              : TargaVerdict::Truncated;
    }
    ForwardReader reader(file);
    if (!reader.Skip(pixelData - HeaderSize))
        return TargaVerdict::Truncated;
    return RunLengthVerdict(reader, pixels, pixelBytes);
}

}  // namespace Orvane::Drawing
