// Checks of a targa file before FreeImage sees it, since FreeImage trusts the header and reads past the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane::Drawing {

// What the header of a targa file promises, checked against the file before
// FreeImage sees it. FreeImage trusts the header: it decodes a file cut short
// without complaint (inventing the missing rows), allocates whatever size the
// header announces, and reads past a file whose identification field or
// colour map is longer than the file. Its run-length decoder also reads and
// writes outside its buffers on some packet streams, and it misreads colour
// maps: it takes the map of a true-colour image for pixels, lays a grey
// image's map over its grey levels, drops the last entries of a map that
// starts above entry 0 and reads no colours from 15-bit entries. So a load
// refuses such files first, and hands FreeImage every other file that it
// would misread rewritten, in memory.
enum class TargaVerdict {
    Complete,    // a header FreeImage can read and every pixel it announces
    Truncated,   // a valid header, but the file ends before its last pixel
    Corrupt,     // run-length packets that run past the image's last pixel,
                 // or a colour-mapped pixel that names no stored map entry
    Unreadable,  // no targa header: too short, an unknown image type or pixel
                 // depth, no size, or a colour map that the type contradicts
};

struct TargaCheck {
    TargaVerdict verdict = TargaVerdict::Unreadable;
    // For a complete file that FreeImage would misread: the same picture
    // stored as it reads it right, for it to read from memory. That is the
    // image uncompressed (image type 9, 10 or 11 becomes 1, 2 or 3), with its
    // identification field; without a colour map unless the image is
    // colour-mapped; a colour map that starts at entry 0, black up to the
    // first stored entry, 15-bit entries marked as 16-bit; and the pixels
    // unchanged, unpacked. Anything after the last pixel is left out. Empty
    // for every other file, which FreeImage reads from the file itself.
    std::vector<uint8_t> rewritten;
};

// Uncompressed images need width x height pixels after the header,
// identification field and colour map; run-length images need packets that
// cover exactly as many pixels. Each pixel of a colour-mapped image must be
// the index of a stored map entry (from the first entry index to the first
// plus the length, less one): the format gives no colour for another index.
// A file that cannot be read is Unreadable.
TargaCheck CheckTargaFile(const std::string& path);

}  // namespace Orvane::Drawing
