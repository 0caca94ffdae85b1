// The arrow glyphs the library draws without any image file.
#pragma once

#include <orvane/drawing/export.h>

#include <QImage>

#include <cstdint>

namespace Orvane::Drawing {

// The arrow glyphs that the library draws without any image file: an up and
// a down arrow for reorder buttons and a drop-down arrow for the host. Each
// request builds a new bitmap that the caller owns; nothing is cached.
class ORVANE_DRAWING_EXPORT InlineBitmaps {
public:
    // The glyphs: an up and a down arrow (11 x 13) and a drop-down arrow
    // (11 x 16).
    enum Bitmaps : int32_t { UpArrow = 0, DownArrow = 1, DropArrow = 2 };

    // A new 32-bit ARGB bitmap of the glyph: arrow pixels opaque black,
    // background fully transparent. A value outside the enumeration throws
    // Platform::ArgumentException.
    static QImage InlineBitmap(Bitmaps bmp);

private:
    InlineBitmaps() = default;

    // Builds an 8-bit indexed bitmap over one byte per pixel (row y starts at
    // byte y * stride), then makes the colour of pixel (0, 0) transparent.
    // A width or height below 1, or a stride shorter than the width, throws
    // Platform::ArgumentException.
    static QImage BitmapFromArray(const uint8_t* arrayData, int width, int height, int stride);
};

}  // namespace Orvane::Drawing
