// The colour table a new 8-bit indexed bitmap starts with.
#pragma once

#include <QList>
#include <QRgb>

namespace Orvane::Drawing {

// The colour table that a new 8-bit indexed bitmap starts with: the sixteen
// standard colours (entry 0 black, entry 15 white), a 6 x 6 x 6 colour cube
// and a 24-step grey ramp, 256 entries in all.
const QList<QRgb>& DefaultIndexed8Palette();

}  // namespace Orvane::Drawing
