// The bytes of the character sets a result column may hold turned into UTF-8, and a fixed-width value's padding
// removed.
#include "db/text_encoding.h"

#include <algorithm>
#include <iterator>

#include <utf8.h>

namespace Orvane::DB {

namespace {

// WIN1252's characters for the bytes 0x80 to 0x9F; the bytes it leaves
// undefined keep their own code points.
constexpr char16_t kWin1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

bool IsLatin1CharSet(int in_CharSet) {
    return in_CharSet == cs_none || in_CharSet == cs_ascii || in_CharSet == cs_iso8859_1;
}

bool IsReadableCharSet(int in_CharSet) {
    return IsLatin1CharSet(in_CharSet) || in_CharSet == cs_octets || in_CharSet == cs_unicode_fss ||
           in_CharSet == cs_utf8 || in_CharSet == cs_win1252;
}

std::size_t MaxBytesPerCharacter(int in_CharSet) {
    switch (in_CharSet) {
        case cs_unicode_fss: return 3;
        case cs_utf8: return 4;
        default: return 1;
    }
}

bool AppendUtf8(int in_CharSet, std::string_view in_Bytes, std::string& out_Utf8) {
    if (!IsReadableCharSet(in_CharSet)) {
        return false;
    }
    if (in_CharSet == cs_utf8 || in_CharSet == cs_unicode_fss) {
        out_Utf8.append(in_Bytes);
        return true;
    }
    out_Utf8.reserve(out_Utf8.size() + in_Bytes.size());
    for (const char c : in_Bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool mapped = in_CharSet == cs_win1252 && byte >= 0x80 && byte < 0xA0;
        utf8::append(static_cast<char32_t>(mapped ? kWin1252High[byte - 0x80] : char16_t{byte}),
                     std::back_inserter(out_Utf8));
    }
    return true;
}

bool AppendInCharSet(int in_CharSet, std::u16string_view in_Text, std::string& out_Bytes) {
    if (!IsReadableCharSet(in_CharSet)) {
        return false;
    }
    const std::size_t start = out_Bytes.size();
    const auto fail = [&] {
        out_Bytes.resize(start);
        return false;
    };
    if (in_CharSet == cs_utf8 || in_CharSet == cs_unicode_fss) {
        for (std::size_t i = 0; i < in_Text.size(); ++i) {
            char32_t code = in_Text[i];
            if (code >= 0xD800 && code < 0xDC00 && i + 1 < in_Text.size() && in_Text[i + 1] >= 0xDC00 &&
                in_Text[i + 1] < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (in_Text[++i] - 0xDC00);
            } else if (code >= 0xD800 && code < 0xE000) {
                return fail();
            }
            if (code > 0xFFFF && in_CharSet == cs_unicode_fss) {
                return fail();
            }
            utf8::append(code, std::back_inserter(out_Bytes));
        }
        return true;
    }
    out_Bytes.reserve(start + in_Text.size());
    for (const char16_t c : in_Text) {
        if (c < 0x80 || (c < 0x100 && in_CharSet != cs_ascii &&
                         (in_CharSet != cs_win1252 || c >= 0xA0 || kWin1252High[c - 0x80] == c))) {
            out_Bytes.push_back(static_cast<char>(c));
            continue;
        }
        if (in_CharSet != cs_win1252) {
            return fail();
        }
        const char16_t* found = std::find(std::begin(kWin1252High), std::end(kWin1252High), c);
        if (found == std::end(kWin1252High)) {
            return fail();
        }
        out_Bytes.push_back(static_cast<char>(0x80 + (found - std::begin(kWin1252High))));
    }
    return true;
}

std::string_view WithoutBytePadding(std::string_view in_Utf8, std::size_t in_Characters) {
    std::size_t characters = 0;
    std::size_t end = 0;
    // The end of the last character: the byte before the next lead byte.
    for (; end < in_Utf8.size(); ++end) {
        const bool lead = (static_cast<unsigned char>(in_Utf8[end]) & 0xC0) != 0x80;
        if (lead && characters++ == in_Characters) {
            break;
        }
    }
    if (in_Utf8.find_first_not_of(' ', end) != std::string_view::npos) {
        return in_Utf8;
    }
    return in_Utf8.substr(0, end);
}

}  // namespace Orvane::DB
