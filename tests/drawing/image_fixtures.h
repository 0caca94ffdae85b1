#pragma once

#include "drawing/free_image_bitmap.h"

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

using Dib = Orvane::Drawing::FreeImageBitmap;

// A FreeImage bitmap of the given depth whose palette (for depths up to 8)
// is taken from the list, entry by entry.
Dib AllocateDib(unsigned width, unsigned height, unsigned depth, const std::vector<RGBQUAD>& palette = {});

// Sets the stored row of an indexed bitmap (row 0 is the bottom of the
// picture) from one index per pixel.
void SetIndices(FIBITMAP* dib, unsigned storedRow, const std::vector<uint8_t>& indices);

}  // namespace DrawingTests
