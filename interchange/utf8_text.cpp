#include "interchange/utf8_text.h"

#include <utf8.h>

namespace Orvane::Interchange {

bool IsValidUtf8(std::string_view text) { return utf8::is_valid(text.begin(), text.end()); }

std::size_t CodePointCount(std::string_view text) {
    // Counts lead bytes: a malformed text still gets a width.
    std::size_t width = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++width;
        }
    }
    return width;
}

}  // namespace Orvane::Interchange
