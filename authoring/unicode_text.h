// The bytes by which a save passes text to a Unicode (UTF8) column.
#pragma once

#include <optional>
#include <string>

#include <orvane/platform/value.h>

namespace Orvane::Data {

// The text of a String or char[] value as UTF-8, every plane kept (a
// surrogate pair becomes its one character); an empty string for empty
// text, which a save stores as NULL as it does for 8-bit text. Nothing for
// a text that no Unicode column keeps unchanged: a lone surrogate (invalid
// UTF-16) or U+0000, which the 8-bit columns refuse too.
std::optional<std::string> UnicodeText(const Platform::String& in_Text);

// True for the values whose text UnicodeText takes: String and char[].
bool IsTextValue(const Platform::Value& in_Value);

// The text of such a value.
const Platform::String& TextOfValue(const Platform::Value& in_Value);

}  // namespace Orvane::Data
