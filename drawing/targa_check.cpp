// The checks of a targa file against its own header, made before FreeImage decodes it.
#include "drawing/targa_check.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace Orvane::Drawing {

namespace {

constexpr std::size_t HeaderSize = 18;
constexpr unsigned ColourMapped = 1;

unsigned Word(const unsigned char* bytes, std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

void PutWord(std::vector<uint8_t>& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// The colour map entries that a colour-mapped image's pixels may name: the
// stored ones, from the first entry index on.
struct MapRange {
    unsigned first;
    unsigned end;

    bool Holds(const uint8_t* indices, std::size_t count) const {
        return std::all_of(indices, indices + count, [this](uint8_t index) { return index >= first && index < end; });
    }
};

// The header, identification field and colour map to hand FreeImage, made
// from the file's own (`stored`, header first, up to where its pixels start):
// - the uncompressed image type (the pixels that follow are unpacked);
// - no colour map for a true-colour or grey image, which does not use one:
//   FreeImage reads a true-colour image's map as its first pixels, and puts a
//   grey image's map entries over its grey levels;
// - for a colour-mapped image, a map that starts at entry 0: FreeImage puts
//   the stored entries at entry `first` on but stops at entry `length`, so it
//   would drop the last `first` ones. The entries before the first stored one
//   are black (opaque, for 32-bit entries); no pixel names them. 15-bit
//   entries are marked as the 16-bit entries they are stored as (five bits a
//   channel, the top bit unused), which FreeImage reads; its reader of
//   15-bit entries reads too few bytes and no colours.
std::vector<uint8_t> ReadablePrefix(const std::vector<uint8_t>& stored, unsigned baseType) {
    const std::size_t idEnd = HeaderSize + stored[0];
    std::vector<uint8_t> prefix(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(idEnd));
    prefix[2] = static_cast<uint8_t>(baseType);
    if (baseType != ColourMapped) {
        prefix[1] = 0;
        std::fill(prefix.begin() + 3, prefix.begin() + 8, 0);
        return prefix;
    }
    const unsigned first = Word(stored.data(), 3);
    const unsigned length = Word(stored.data(), 5);
    const std::size_t entryBytes = (stored[7] + 7u) / 8u;
    std::vector<uint8_t> filler(entryBytes, 0);
    if (entryBytes == 4) {
        filler[3] = 0xFF;
    }
    for (unsigned i = 0; i < first; ++i) {
        prefix.insert(prefix.end(), filler.begin(), filler.end());
    }
    prefix.insert(prefix.end(), stored.begin() + static_cast<std::ptrdiff_t>(idEnd), stored.end());
    PutWord(prefix, 3, 0);
    PutWord(prefix, 5, first + length);
    if (prefix[7] == 15) {
        prefix[7] = 16;
    }
    return prefix;
}

// Whether FreeImage reads the stored header, identification field and colour
// map as they stand (see ReadablePrefix).
bool ReadableAsStored(const unsigned char* header, unsigned baseType) {
    if (header[1] != 1) {
        return true;
    }
    if (baseType != ColourMapped) {
        return Word(header, 5) == 0;
    }
    return Word(header, 3) == 0 && header[7] != 15;
}

// Unpacks the packets (the file's bytes after its colour map) onto `out`,
// which holds what comes before the pixels. Truncated if the packets end
// first; Corrupt if the last packet runs past the last pixel.
TargaVerdict Unpack(const std::vector<uint8_t>& in, uint64_t pixels, std::size_t pixelBytes,
                    std::vector<uint8_t>& out) {
    // A run packet covers at most 128 pixels with 1 + pixelBytes bytes, so a
    // file too short to cover the image is refused before anything is
    // allocated for it.
    if (pixels > (in.size() / (1 + pixelBytes) + 1) * 128) {
        return TargaVerdict::Truncated;
    }

    std::size_t written = out.size();
    out.resize(written + pixels * pixelBytes);
    std::size_t read = 0;
    uint64_t covered = 0;
    while (covered < pixels) {
        if (read >= in.size()) {
            return TargaVerdict::Truncated;
        }
        const unsigned packet = in[read++];
        const std::size_t count = (packet & 0x7Fu) + 1;
        // A run packet stores one pixel for all its count; a raw packet
        // stores each of them.
        const std::size_t bytes = (packet & 0x80u) ? pixelBytes : count * pixelBytes;
        if (in.size() - read < bytes) {
            return TargaVerdict::Truncated;
        }
        if (covered + count > pixels) {
            return TargaVerdict::Corrupt;
        }
        if (packet & 0x80u) {
            for (std::size_t i = 0; i < count; ++i, written += pixelBytes) {
                std::memcpy(out.data() + written, in.data() + read, pixelBytes);
            }
        } else {
            std::memcpy(out.data() + written, in.data() + read, bytes);
            written += bytes;
        }
        read += bytes;
        covered += count;
    }
    return TargaVerdict::Complete;
}

// Reads the pixel indices that follow in the file a block at a time:
// Corrupt at the first that names no stored entry of the colour map.
TargaVerdict CheckStoredIndices(std::ifstream& file, uint64_t pixels, const MapRange& range) {
    std::vector<uint8_t> block(static_cast<std::size_t>(std::min<uint64_t>(pixels, 1u << 16)));
    while (pixels > 0) {
        const std::size_t count = static_cast<std::size_t>(std::min<uint64_t>(pixels, block.size()));
        if (!file.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(count))) {
            return TargaVerdict::Unreadable;
        }
        if (!range.Holds(block.data(), count)) {
            return TargaVerdict::Corrupt;
        }
        pixels -= count;
    }
    return TargaVerdict::Complete;
}

}  // namespace

TargaCheck CheckTargaFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {TargaVerdict::Unreadable, {}};
    }
    unsigned char header[HeaderSize];
    if (!file.read(reinterpret_cast<char*>(header), HeaderSize)) {
        return {TargaVerdict::Unreadable, {}};
    }

    const unsigned idLength = header[0];
    const unsigned colourMapType = header[1];
    const unsigned imageType = header[2];
    const unsigned firstEntry = Word(header, 3);
    const unsigned colourMapLength = Word(header, 5);
    const unsigned colourMapEntryBits = header[7];
    const uint64_t width = Word(header, 12);
    const uint64_t height = Word(header, 14);
    const unsigned pixelBits = header[16];

    const bool runLength = imageType >= 9;
    const unsigned baseType = runLength ? imageType - 8 : imageType;
    if (baseType < 1 || baseType > 3 || (imageType > 3 && !runLength) || imageType > 11) {
        return {TargaVerdict::Unreadable, {}};
    }
    if (width == 0 || height == 0) {
        return {TargaVerdict::Unreadable, {}};
    }
    if (pixelBits != 8 && pixelBits != 15 && pixelBits != 16 && pixelBits != 24 && pixelBits != 32) {
        return {TargaVerdict::Unreadable, {}};
    }
    if (colourMapType > 1) {
        return {TargaVerdict::Unreadable, {}};
    }
    // A colour-mapped image needs a colour map of a known entry size; the
    // other types may carry one, which is then passed over. The decoder keeps
    // a colour table of 256 entries, so a map may not reach past entry 255;
    // grey images have one byte per pixel.
    if (baseType == ColourMapped && (colourMapType != 1 || colourMapLength == 0 || pixelBits != 8)) {
        return {TargaVerdict::Unreadable, {}};
    }
    if (baseType == 3 && pixelBits != 8) {
        return {TargaVerdict::Unreadable, {}};
    }
    if (colourMapType == 1 && colourMapEntryBits != 15 && colourMapEntryBits != 16 && colourMapEntryBits != 24 &&
        colourMapEntryBits != 32) {
        return {TargaVerdict::Unreadable, {}};
    }
    if (colourMapType == 1 && firstEntry + colourMapLength > 256) {
        return {TargaVerdict::Unreadable, {}};
    }

    const uint64_t pixelBytes = (pixelBits + 7u) / 8u;
    uint64_t pixelData = HeaderSize + idLength;
    if (colourMapType == 1) {
        pixelData += static_cast<uint64_t>(colourMapLength) * ((colourMapEntryBits + 7u) / 8u);
    }
    const uint64_t pixels = width * height;

    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0) {
        return {TargaVerdict::Unreadable, {}};
    }
    if (pixelData + (runLength ? 0 : pixels * pixelBytes) > static_cast<uint64_t>(size)) {
        return {TargaVerdict::Truncated, {}};
    }

    // Every pixel of a colour-mapped image must name a stored entry of its
    // map: the file gives no colour for any other index.
    const MapRange range{firstEntry, firstEntry + colourMapLength};
    const bool checkIndices = baseType == ColourMapped && (range.first > 0 || range.end < 256);
    const bool asStored = !runLength && ReadableAsStored(header, baseType);
    if (asStored && !checkIndices) {
        return {TargaVerdict::Complete, {}};
    }

    std::vector<uint8_t> stored(static_cast<std::size_t>(pixelData));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(stored.data()), static_cast<std::streamsize>(stored.size()))) {
        return {TargaVerdict::Unreadable, {}};
    }
    if (asStored) {
        return {CheckStoredIndices(file, pixels, range), {}};
    }

    // The whole image is handed over from memory, its pixels after the
    // readable header, identification field and colour map.
    std::vector<uint8_t> out = ReadablePrefix(stored, baseType);
    const std::size_t pixelStart = out.size();
    if (runLength) {
        const std::vector<uint8_t> packets((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const TargaVerdict verdict = Unpack(packets, pixels, static_cast<std::size_t>(pixelBytes), out);
        if (verdict != TargaVerdict::Complete) {
            return {verdict, {}};
        }
    } else {
        out.resize(pixelStart + pixels * pixelBytes);
        if (!file.read(reinterpret_cast<char*>(out.data() + pixelStart),
                       static_cast<std::streamsize>(out.size() - pixelStart))) {
            return {TargaVerdict::Unreadable, {}};
        }
    }
    if (checkIndices && !range.Holds(out.data() + pixelStart, out.size() - pixelStart)) {
        return {TargaVerdict::Corrupt, {}};
    }
    return {TargaVerdict::Complete, std::move(out)};
}

}  // namespace Orvane::Drawing
