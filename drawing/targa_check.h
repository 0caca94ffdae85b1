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
// writes outside its buffers on some packet streams. So a load refuses such
// files first, and unpacks run-length files itself.
enum class TargaVerdict {
    Complete,    // a header FreeImage can read and every pixel it announces
    Truncated,   // a valid header, but the file ends before its last pixel
    Corrupt,     // run-length packets that run past the image's last pixel
    Unreadable,  // no targa header: too short, an unknown image type or pixel
                 // depth, no size, or a colour map that the type contradicts
};

struct TargaCheck {
    TargaVerdict verdict = TargaVerdict::Unreadable;
    // For a complete run-length file: the same image stored uncompressed
    // (image type 9, 10 or 11 becomes 1, 2 or 3; identification field,
    // colour map and pixels unchanged), for FreeImage to read from memory.
    // Empty for every other file.
    std::vector<uint8_t> unpacked;
};

// Uncompressed images need width x height pixels after the header,
// identification field and colour map; run-length images need packets that
// cover exactly as many pixels. A file that cannot be read is Unreadable.
TargaCheck CheckTargaFile(const std::string& path);

}  // namespace Orvane::Drawing
