// Builds the colour table of a new 8-bit indexed bitmap.
#include "drawing/default_palette.h"

namespace Orvane::Drawing {

namespace {

QList<QRgb> BuildPalette() {
    QList<QRgb> table;
    table.reserve(256);

    // The sixteen standard colours: black, the eight dark ones, grey, then
    // the bright ones up to white.
    static constexpr QRgb standard[16] = {
        0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
        0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
    };
    for (QRgb colour : standard) {
        table.append(colour);
    }

    static constexpr int cubeLevels[6] = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};
    for (int r : cubeLevels) {
        for (int g : cubeLevels) {
            for (int b : cubeLevels) {
                table.append(qRgb(r, g, b));
            }
        }
    }

    // Greys strictly between black and white, so that no entry repeats one of
    // the standard colours' greys at the ends.
    for (int i = 1; i <= 24; ++i) {
        const int level = i * 255 / 25;
        table.append(qRgb(level, level, level));
    }
    return table;
}

}  // namespace

const QList<QRgb>& DefaultIndexed8Palette() {
    static const QList<QRgb> table = BuildPalette();
    return table;
}

}  // namespace Orvane::Drawing
