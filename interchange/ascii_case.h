// Case of ASCII letters in names and words: the database upper-cases plain
// identifiers, and type words and number words are read in any case.
#pragma once

#include <string>
#include <string_view>

namespace Orvane::Interchange {

// `text` with "a".."z" upper-cased and every other byte unchanged.
std::string AsciiUpper(std::string_view text);

// True when the texts differ at most in the case of ASCII letters.
bool SameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace Orvane::Interchange
