// The public layer's text type and its conversions, case rules, trimming and comparisons.
#pragma once

#include <orvane/platform/export.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Platform {

// Text of the public layer: 16-bit code units, counted the way the public
// classes count characters.
using String = std::u16string;

// Each byte becomes the code point of the same value (the Latin-1 reading that
// the database layer uses for its narrow text).
ORVANE_PLATFORM_EXPORT String FromLatin1(std::string_view in_Text);

// UTF-16 to UTF-8. A lone surrogate is written in the three-byte form of its
// code unit, so that FromUtf8 gives the same String back and nothing is lost.
ORVANE_PLATFORM_EXPORT std::string ToUtf8(const String& in_Text);

// UTF-16 to UTF-8 for text that leaves the process as Unicode text (a
// database's UTF8 column): nothing when the text holds a lone surrogate,
// which no Unicode text can carry.
ORVANE_PLATFORM_EXPORT std::optional<std::string> ToStrictUtf8(const String& in_Text);

// UTF-8 to UTF-16. Malformed input raises ArgumentException; the three-byte
// form of a surrogate (as written by ToUtf8) is accepted.
ORVANE_PLATFORM_EXPORT String FromUtf8(std::string_view in_Text);

// Culture-independent upper-casing of ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic letters; every other unit stays as it is.
ORVANE_PLATFORM_EXPORT String ToUpper(const String& in_Text);

// Unicode white space (as the platform defines it) is removed at both ends.
// @{
ORVANE_PLATFORM_EXPORT bool IsWhiteSpace(char16_t in_Char);
ORVANE_PLATFORM_EXPORT String Trim(const String& in_Text);
// @}

// Decimal digits, with a leading minus sign when negative.
ORVANE_PLATFORM_EXPORT String ToString(int64_t in_Value);

// Comparison after ToUpper of both sides.
ORVANE_PLATFORM_EXPORT bool EqualsIgnoreCase(const String& in_A, const String& in_B);

// Whether in_Part occurs in in_Text (an empty part always does).
ORVANE_PLATFORM_EXPORT bool Contains(const String& in_Text, const String& in_Part);
// Whether in_Text begins with in_Prefix.
ORVANE_PLATFORM_EXPORT bool StartsWith(const String& in_Text, const String& in_Prefix);

// Every occurrence of in_From (non-empty) replaced by in_To, left to right.
ORVANE_PLATFORM_EXPORT String Replace(const String& in_Text, const String& in_From, const String& in_To);

}  // namespace Orvane::Platform
