// Copies a FreeImage-decoded image into a bitmap of its own, refusing types and data it cannot carry.
#include "drawing/decoded_image.h"

#include "drawing/free_image_bitmap.h"
#include <orvane/platform/exceptions.h>

#include <cstring>
#include <limits>
#include <new>

namespace Orvane::Drawing {

namespace {

[[noreturn]] void ThrowUnsupported() { throw Platform::ApplicationException(u"Image type not supported"); }

[[noreturn]] void ThrowCorrupt() { throw Platform::ApplicationException(u"Image data is corrupt"); }

// The geometry of the decoded rows, checked so that no copy below ever reads
// past the end of a decoded row. Row(y) is the decoded row that becomes the
// bitmap's row y: the copies below flip the picture while copying it, so
// that a flipped load copies the pixels once.
struct DecodedRows {
    const BYTE* bits;
    int width;
    int height;
    unsigned pitch;
    RowOrder order;

    const BYTE* Row(int y) const {
        const int stored = order == RowOrder::Flipped ? height - 1 - y : y;
        return bits + static_cast<std::size_t>(stored) * pitch;
    }
};

DecodedRows RowsOf(FIBITMAP* dib, unsigned bitsPerPixel, RowOrder order) {
    const unsigned width = FreeImage_GetWidth(dib);
    const unsigned height = FreeImage_GetHeight(dib);
    const unsigned pitch = FreeImage_GetPitch(dib);
    const BYTE* bits = FreeImage_GetBits(dib);
    constexpr unsigned maxSide = static_cast<unsigned>(std::numeric_limits<int>::max());
    if (bits == nullptr || width == 0 || height == 0 || width > maxSide || height > maxSide) {
        ThrowCorrupt();
    }
    const unsigned long long rowBytes = (static_cast<unsigned long long>(width) * bitsPerPixel + 7) / 8;
    if (rowBytes > pitch) {
        ThrowCorrupt();
    }
    return {bits, static_cast<int>(width), static_cast<int>(height), pitch, order};
}

QImage NewBitmap(const DecodedRows& rows, QImage::Format format) {
    QImage bitmap(rows.width, rows.height, format);
    if (bitmap.isNull()) {
        throw std::bad_alloc();
    }
    return bitmap;
}

// Takes every row over byte for byte; the bitmap's row is at least as long
// as the decoded pixels of that row.
QImage CopyRows(const DecodedRows& rows, QImage::Format format, unsigned bitsPerPixel) {
    QImage bitmap = NewBitmap(rows, format);
    const std::size_t rowBytes = (static_cast<std::size_t>(rows.width) * bitsPerPixel + 7) / 8;
    for (int y = 0; y < rows.height; ++y) {
        std::memcpy(bitmap.scanLine(y), rows.Row(y), rowBytes);
    }
    return bitmap;
}

// Two pixels per byte, the left one in the high nibble: one byte per pixel.
QImage UnpackNibbles(const DecodedRows& rows) {
    QImage bitmap = NewBitmap(rows, QImage::Format_Indexed8);
    for (int y = 0; y < rows.height; ++y) {
        const BYTE* source = rows.Row(y);
        uchar* target = bitmap.scanLine(y);
        for (int x = 0; x < rows.width; ++x) {
            const BYTE packed = source[x / 2];
            target[x] = (x % 2 == 0) ? packed >> 4 : packed & 0x0F;
        }
    }
    return bitmap;
}

QList<QRgb> ColourTable(FIBITMAP* dib, FREE_IMAGE_COLOR_TYPE colorType, unsigned bitsPerPixel) {
    QList<QRgb> table;
    if (bitsPerPixel == 1 && colorType == FIC_MINISWHITE) {
        table = {qRgb(255, 255, 255), qRgb(0, 0, 0)};
    } else if (bitsPerPixel == 1 && colorType == FIC_MINISBLACK) {
        table = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    } else {
        const RGBQUAD* palette = FreeImage_GetPalette(dib);
        const unsigned used = FreeImage_GetColorsUsed(dib);
        // Every pixel value of the depth must find its entry.
        if (palette == nullptr || used < (1u << bitsPerPixel)) {
            ThrowCorrupt();
        }
        table.reserve(static_cast<qsizetype>(used));
        for (unsigned i = 0; i < used; ++i) {
            table.append(qRgb(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue));
        }
    }

    if (FreeImage_IsTransparent(dib)) {
        const BYTE* alpha = FreeImage_GetTransparencyTable(dib);
        const unsigned count = FreeImage_GetTransparencyCount(dib);
        for (unsigned i = 0; alpha != nullptr && i < count && i < static_cast<unsigned>(table.size()); ++i) {
            table[i] = qRgba(qRed(table[i]), qGreen(table[i]), qBlue(table[i]), alpha[i]);
        }
    }
    return table;
}

QImage IndexedBitmap(FIBITMAP* dib, FREE_IMAGE_COLOR_TYPE colorType, unsigned bitsPerPixel, RowOrder order) {
    const DecodedRows rows = RowsOf(dib, bitsPerPixel, order);
    QImage bitmap;
    switch (bitsPerPixel) {
        case 1: bitmap = CopyRows(rows, QImage::Format_Mono, 1); break;
        case 4: bitmap = UnpackNibbles(rows); break;
        case 8: bitmap = CopyRows(rows, QImage::Format_Indexed8, 8); break;
        default: ThrowUnsupported();
    }
    bitmap.setColorTable(ColourTable(dib, colorType, bitsPerPixel));
    return bitmap;
}

QImage RgbBitmap(FIBITMAP* dib, unsigned bitsPerPixel, RowOrder order) {
    switch (bitsPerPixel) {
        case 16: {
            // 5-5-5 or 5-6-5 pixels: FreeImage widens them by their colour masks.
            FreeImageBitmap wide(FreeImage_ConvertTo24Bits(dib));
            if (!wide) {
                throw std::bad_alloc();
            }
            return CopyRows(RowsOf(wide.get(), 24, order), QImage::Format_BGR888, 24);
        }
        case 24: return CopyRows(RowsOf(dib, 24, order), QImage::Format_BGR888, 24);
        case 32:
            // FreeImage reports 32-bit images as RGB only when every alpha byte
            // is 255, so the bytes are a valid ARGB32 image as they stand.
            return CopyRows(RowsOf(dib, 32, order), QImage::Format_ARGB32, 32);
        default: ThrowUnsupported();
    }
}

}  // namespace

QImage BitmapFromDecoded(FIBITMAP* dib, RowOrder order) {
    const FREE_IMAGE_COLOR_TYPE colorType = FreeImage_GetColorType(dib);
    if (FreeImage_GetImageType(dib) != FIT_BITMAP || !FreeImage_HasPixels(dib)) {
        ThrowUnsupported();
    }
    const unsigned bitsPerPixel = FreeImage_GetBPP(dib);

    switch (colorType) {
        case FIC_MINISWHITE:
        case FIC_MINISBLACK:
        case FIC_PALETTE: return IndexedBitmap(dib, colorType, bitsPerPixel, order);
        case FIC_RGB: return RgbBitmap(dib, bitsPerPixel, order);
        case FIC_RGBALPHA:
            if (bitsPerPixel != 32) {
                ThrowUnsupported();
            }
            return CopyRows(RowsOf(dib, 32, order), QImage::Format_ARGB32, 32);
        default: ThrowUnsupported();
    }
}

}  // namespace Orvane::Drawing
