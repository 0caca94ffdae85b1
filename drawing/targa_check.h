#pragma once

#include <string>

namespace Orvane::Drawing {

// What the header of a targa file promises, checked against the file before
// FreeImage sees it. FreeImage trusts the header: it decodes a file cut short
// without complaint (inventing the missing rows), allocates whatever size the
// header announces, and reads past a file whose identification field or
// colour map is longer than the file. So a load refuses such files first.
enum class TargaVerdict {
    Complete,    // a header FreeImage can read and every pixel it announces
    Truncated,   // a valid header, but the file ends before its last pixel
    Corrupt,     // run-length packets that run past the image's last pixel
    Unreadable,  // no targa header: too short, an unknown image type or pixel
                 // depth, no size, or a colour map that the type contradicts
};

// Uncompressed images need width x height pixels after the header,
// identification field and colour map; run-length images need packets that
// cover exactly as many pixels. A file that cannot be read is Unreadable.
TargaVerdict CheckTargaFile(const std::string& path);

}  // namespace Orvane::Drawing
