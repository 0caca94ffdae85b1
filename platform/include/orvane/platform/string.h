// The public layer's text type and its conversions, case rules, trimming and comparisons.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvane::Platform {

// Text of the public layer: 16-bit code units, counted the way the public
// classes count characters.
using String = std::u16string;

// Each byte becomes the code point of the same value (the Latin-1 reading that
// the database layer uses for its narrow text).
String FromLatin1(std::string_view in_Text);

// UTF-16 to UTF-8. A lone surrogate is written in the three-byte form of its
// code unit, so that FromUtf8 gives the same String back and nothing is lost.
std::string ToUtf8(const String& in_Text);

// UTF-8 to UTF-16. Malformed input raises ArgumentException; the three-byte
// form of a surrogate (as written by ToUtf8) is accepted.
String FromUtf8(std::string_view in_Text);

// Culture-independent upper-casing of ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic letters; every other unit stays as it is.
String ToUpper(const String& in_Text);

// Unicode white space (as the platform defines it) is removed at both ends.
bool IsWhiteSpace(char16_t in_Char);
String Trim(const String& in_Text);

// Decimal digits, with a leading minus sign when negative.
String ToString(int64_t in_Value);

// Comparison after ToUpper of both sides.
bool EqualsIgnoreCase(const String& in_A, const String& in_B);

bool Contains(const String& in_Text, const String& in_Part);
bool StartsWith(const String& in_Text, const String& in_Prefix);

// Every occurrence of in_From (non-empty) replaced by in_To, left to right.
String Replace(const String& in_Text, const String& in_From, const String& in_To);

}  // namespace Orvane::Platform
