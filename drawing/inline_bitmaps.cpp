// The pixels of the arrow glyphs and the bitmaps built from them.
#include <orvane/drawing/inline_bitmaps.h>

#include "drawing/default_palette.h"
#include <orvane/platform/exceptions.h>

#include <array>

namespace Orvane::Drawing {

namespace {

// One byte per pixel, 1 background and 0 arrow; every row holds eleven
// pixels and one padding byte (0) that lies outside the image.
constexpr int GlyphWidth = 11;
constexpr int GlyphStride = 12;

alignas(4) constexpr std::array<uint8_t, 13 * GlyphStride> UpArrowPixels = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1,
    1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1,
    1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
};

alignas(4) constexpr std::array<uint8_t, 13 * GlyphStride> DownArrowPixels = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1,
    1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1,
    1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
};

alignas(4) constexpr std::array<uint8_t, 16 * GlyphStride> DropArrowPixels = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0,
    0, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
};

template <std::size_t N>
constexpr int RowsOf(const std::array<uint8_t, N>&) {
    static_assert(N % GlyphStride == 0);
    return static_cast<int>(N / GlyphStride);
}

}  // namespace

QImage InlineBitmaps::InlineBitmap(Bitmaps bmp) {
    switch (bmp) {
        case UpArrow: return BitmapFromArray(UpArrowPixels.data(), GlyphWidth, RowsOf(UpArrowPixels), GlyphStride);
        case DownArrow:
            return BitmapFromArray(DownArrowPixels.data(), GlyphWidth, RowsOf(DownArrowPixels), GlyphStride);
        case DropArrow:
            return BitmapFromArray(DropArrowPixels.data(), GlyphWidth, RowsOf(DropArrowPixels), GlyphStride);
    }
    // No glyph for this value: an empty bitmap, which BitmapFromArray refuses.
    return BitmapFromArray(nullptr, 0, 0, 0);
}

QImage InlineBitmaps::BitmapFromArray(const uint8_t* arrayData, int width, int height, int stride) {
    if (arrayData == nullptr || width <= 0 || height <= 0 || stride < width) {
        throw Platform::ArgumentException(u"Parameter is not valid.");
    }

    // A view over the caller's bytes; the conversion below copies them.
    QImage indexed(arrayData, width, height, stride, QImage::Format_Indexed8);
    indexed.setColorTable(DefaultIndexed8Palette());

    // Every pixel of the background colour (the colour of pixel (0, 0))
    // becomes fully transparent; the rest keep their colour, opaque.
    QImage result = indexed.convertToFormat(QImage::Format_ARGB32);
    if (result.isNull()) {
        throw std::bad_alloc();
    }
    const QRgb key = result.pixel(0, 0);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (line[x] == key) {
                line[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    return result;
}

}  // namespace Orvane::Drawing
