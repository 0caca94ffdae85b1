#pragma once

#include "drawing/free_image_bitmap.h"

#include <QColor>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace DrawingTests {

using Bytes = std::vector<uint8_t>;

void WriteFile(const std::filesystem::path& path, const Bytes& bytes);

// The 18-byte header of a targa file without identification field or
// colour map; rows are stored bottom row first (descriptor 0) unless
// descriptor says otherwise.
Bytes TargaHeader(uint8_t imageType, uint16_t width, uint16_t height, uint8_t depth, uint8_t descriptor = 0);

// The colour map that a targa header announces: `length` entries of
// `entryBits` bits each, the first of them entry number `first`.
struct TargaMap {
    uint16_t first;
    uint16_t length;
    uint8_t entryBits;
};

// The same header with a colour map (colour map type 1).
Bytes TargaHeader(uint8_t imageType, uint16_t width, uint16_t height, uint8_t depth, uint8_t descriptor,
                  const TargaMap& map);

// A colour as a targa file stores it in a pixel or a colour map entry of the
// given bits: 15 or 16 bits hold each channel's top five bits (red highest,
// the top bit 0), 24 bits blue, green, red, 32 bits blue, green, red, alpha.
Bytes TargaColour(QRgb colour, unsigned bits);

// Targa run-length packets of stored pixels of `pixelBytes` bytes each, in
// rows of `rowPixels` pixels: in each row a run of equal pixels becomes a run
// packet, the pixels between runs raw packets; no packet crosses a row.
Bytes RunLengthPackets(const Bytes& pixels, std::size_t pixelBytes, std::size_t rowPixels);

using Dib = Orvane::Drawing::FreeImageBitmap;

// A FreeImage bitmap of the given depth whose palette (for depths up to 8)
// is taken from the list, entry by entry.
Dib AllocateDib(unsigned width, unsigned height, unsigned depth, const std::vector<RGBQUAD>& palette = {});

// Sets the stored row of an indexed bitmap (row 0 is the bottom of the
// picture) from one index per pixel.
void SetIndices(FIBITMAP* dib, unsigned storedRow, const std::vector<uint8_t>& indices);

}  // namespace DrawingTests
