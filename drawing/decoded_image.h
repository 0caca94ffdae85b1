// The copy of a decoded FreeImage image into a bitmap that owns its pixels.
#pragma once

#include <FreeImage.h>
#include <QImage>

namespace Orvane::Drawing {

// Which decoded row becomes the bitmap's top row: the first stored one (the
// bottom of the picture), or, flipped, the last stored one (the picture
// upright).
enum class RowOrder { AsStored, Flipped };

// Copies a decoded image into a new bitmap that owns its pixels, rows in the
// given order (by default the decoded image's: its first stored row, the
// bottom of the picture, becomes the bitmap's top row):
//   1-bit min-is-white / min-is-black  Format_Mono, table white-black / black-white
//   1-bit palette                      Format_Mono with the image's palette
//   4- and 8-bit (grey or palette)     Format_Indexed8 with the image's palette
//   16-bit RGB                         converted to 24 bits, Format_BGR888
//   24-bit RGB                         Format_BGR888
//   32-bit RGB or RGB with alpha       Format_ARGB32, alpha bytes unchanged
// A palette's transparency table becomes the alpha of its colour table.
// Anything else (CMYK, non-bitmap image types, other depths) throws
// Platform::ApplicationException "Image type not supported"; rows shorter
// than their width throw Platform::ApplicationException as corrupt data.
QImage BitmapFromDecoded(FIBITMAP* dib, RowOrder order = RowOrder::AsStored);

}  // namespace Orvane::Drawing
