#pragma once

#include <cstddef>
#include <string_view>

namespace Orvane::Interchange {

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The number of code points in UTF-8 `text`: its length in characters, and
// its width in a terminal for the Latin-1 text that the database keeps.
std::size_t CodePointCount(std::string_view text);

}  // namespace Orvane::Interchange
