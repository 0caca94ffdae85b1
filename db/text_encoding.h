// The character sets whose text the result table holds, by their Firebird
// ids, and the conversion of their bytes into UTF-8.
#pragma once

// An internal header (not installed); ORVANE_DB_EXPORT marks what the library's own
// tests and tool reach in a shared build.
#include <orvane/db/export.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace Orvane::DB {

// Firebird's ids of the character sets read here.
enum ECharSet : int {
    cs_none = 0,
    cs_octets = 1,
    cs_ascii = 2,
    cs_unicode_fss = 3,
    cs_utf8 = 4,
    cs_iso8859_1 = 21,
    cs_win1252 = 53,
};

// Whether each byte of the set's text is the character of the same code
// point, as the two text types of the result table are read: NONE (the
// bytes as stored), ASCII and ISO8859_1. OCTETS is such a set too, but its
// values hold zero bytes, which those types cannot carry.
ORVANE_DB_EXPORT bool IsLatin1CharSet(int in_CharSet);

// Whether AppendUtf8 reads the set: the sets above and OCTETS, UNICODE_FSS,
// UTF8 and WIN1252.
ORVANE_DB_EXPORT bool IsReadableCharSet(int in_CharSet);

// The most bytes that one character of the set takes: 3 for UNICODE_FSS, 4
// for UTF8, 1 for the other readable sets.
std::size_t MaxBytesPerCharacter(int in_CharSet);

// Appends the text, given in the set's bytes, as UTF-8: UNICODE_FSS and UTF8
// as they are, WIN1252 through its code page (the five bytes it leaves
// undefined as the control characters of the same code points), the other
// sets each byte as its own code point. False, out_Utf8 unchanged, for a set
// that IsReadableCharSet refuses.
ORVANE_DB_EXPORT bool AppendUtf8(int in_CharSet, std::string_view in_Bytes, std::string& out_Utf8);

// Appends the text, given as UTF-16, in the set's bytes: UTF8 and
// UNICODE_FSS as UTF-8 (UNICODE_FSS only up to U+FFFF, which its three
// bytes hold), WIN1252 through its code page, OCTETS, NONE and ISO8859_1
// each character below U+0100 as its byte, ASCII each below U+0080. False,
// out_Bytes as it was, for a character that the set has no bytes for, a
// lone surrogate, or a set that IsReadableCharSet refuses. U+0000 is a
// character like any other here.
ORVANE_DB_EXPORT bool AppendInCharSet(int in_CharSet, std::u16string_view in_Text, std::string& out_Bytes);

// A fixed-length text of in_Characters characters in a set of several bytes
// per character comes padded with blanks to its byte length; the UTF-8 text
// without the blanks after its last character. A text whose bytes beyond
// that character are not all blanks is given whole.
ORVANE_DB_EXPORT std::string_view WithoutBytePadding(std::string_view in_Utf8, std::size_t in_Characters);

}  // namespace Orvane::DB
