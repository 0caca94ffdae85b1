// The narrow text the session receives for a platform string, and the check that narrowing loses nothing.
#pragma once

#include <orvane/core/gstring.h>
#include <orvane/platform/string.h>

namespace Orvane::Data {

// The narrow text that the session receives for a platform string: each
// 16-bit unit keeps its low 8 bits.
inline Vendra::GSString NarrowText(const Platform::String& in_Text) {
    return Vendra::GSString(Vendra::GString(in_Text));
}

// True when narrowing keeps every unit (none is U+0000 or above U+00FF).
inline bool NarrowsUnchanged(const Platform::String& in_Text) {
    for (char16_t c : in_Text) {
        if (c == 0 || c > 0xFF) {
            return false;
        }
    }
    return true;
}

}  // namespace Orvane::Data
