// The public layer's text conversions (Latin-1, UTF-8), culture-independent upper-casing, trimming and comparison.
#include <orvane/platform/string.h>

#include <iterator>

#include <utf8.h>

#include <orvane/platform/exceptions.h>

namespace Orvane::Platform {

String FromLatin1(std::string_view in_Text) {
    String out(in_Text.size(), u'\0');
    for (size_t i = 0; i < in_Text.size(); ++i) {
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(in_Text[i]));
    }
    return out;
}

namespace {

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

[[noreturn]] void BadUtf8(size_t in_Offset) {
    throw ArgumentException("Invalid UTF-8 sequence at byte " + std::to_string(in_Offset) + ".");
}

}  // namespace

std::string ToUtf8(const String& in_Text) {
    std::string out;
    out.reserve(in_Text.size());
    for (size_t i = 0; i < in_Text.size(); ++i) {
        char32_t u = in_Text[i];
        if (IsHighSurrogate(u) && i + 1 < in_Text.size() && IsLowSurrogate(in_Text[i + 1])) {
            u = 0x10000 + ((u - 0xD800) << 10) + (in_Text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, u);  // a lone surrogate gets the three-byte form of its unit
    }
    return out;
}

std::optional<std::string> ToStrictUtf8(const String& in_Text) {
    std::string out;
    out.reserve(in_Text.size());
    try {
        utf8::utf16to8(in_Text.begin(), in_Text.end(), std::back_inserter(out));
    } catch (const utf8::exception&) {
        return std::nullopt;
    }
    return out;
}

String FromUtf8(std::string_view in_Text) {
    String out;
    out.reserve(in_Text.size());
    size_t i = 0;
    while (i < in_Text.size()) {
        const auto lead = static_cast<unsigned char>(in_Text[i]);
        int length = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
        } else {
            BadUtf8(i);
        }
        if (i + length > in_Text.size()) {
            BadUtf8(i);
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(in_Text[i + k]);
            if ((next & 0xC0) != 0x80) {
                BadUtf8(i);
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms and code points beyond U+10FFFF are refused.
        if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
            BadUtf8(i);
        }
        if (cp >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += length;
    }
    return out;
}

namespace {

char16_t UpperOf(char16_t c) {
    if (c < 0x80) {
        return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
    }
    // Latin-1: à..þ except ÷; ÿ becomes Ÿ.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c == 0xFF) {
        return 0x178;
    }
    // Latin Extended-A: upper/lower pairs, the lower one odd in 0x100..0x137
    // and 0x14A..0x177, even in 0x139..0x148 and 0x179..0x17E.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
        return (c & 1) ? static_cast<char16_t>(c - 1) : c;
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
        return (c & 1) ? c : static_cast<char16_t>(c - 1);
    }
    if (c == 0x17F) {
        return u'S';
    }
    // Greek: α..ω (ς as Σ), and the accented forms.
    if (c >= 0x3B1 && c <= 0x3C1) {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c == 0x3C2) {
        return 0x3A3;
    }
    if (c >= 0x3C3 && c <= 0x3CB) {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c == 0x3AC) {
        return 0x386;
    }
    if (c >= 0x3AD && c <= 0x3AF) {
        return static_cast<char16_t>(c - 0x25);
    }
    if (c == 0x3CC) {
        return 0x38C;
    }
    if (c == 0x3CD || c == 0x3CE) {
        return static_cast<char16_t>(c - 0x3F);
    }
    // Cyrillic: а..я, ѐ..џ.
    if (c >= 0x430 && c <= 0x44F) {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c >= 0x450 && c <= 0x45F) {
        return static_cast<char16_t>(c - 0x50);
    }
    return c;
}

}  // namespace

String ToUpper(const String& in_Text) {
    String out(in_Text);
    for (auto& c : out) {
        c = UpperOf(c);
    }
    return out;
}

bool IsWhiteSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

String Trim(const String& in_Text) {
    size_t first = 0;
    size_t last = in_Text.size();
    while (first < last && IsWhiteSpace(in_Text[first])) {
        ++first;
    }
    while (last > first && IsWhiteSpace(in_Text[last - 1])) {
        --last;
    }
    return in_Text.substr(first, last - first);
}

String ToString(int64_t in_Value) { return FromLatin1(std::to_string(in_Value)); }

bool EqualsIgnoreCase(const String& in_A, const String& in_B) {
    if (in_A.size() != in_B.size()) {
        return false;
    }
    for (size_t i = 0; i < in_A.size(); ++i) {
        if (UpperOf(in_A[i]) != UpperOf(in_B[i])) {
            return false;
        }
    }
    return true;
}

bool Contains(const String& in_Text, const String& in_Part) { return in_Text.find(in_Part) != String::npos; }

bool StartsWith(const String& in_Text, const String& in_Prefix) { return in_Text.starts_with(in_Prefix); }

String Replace(const String& in_Text, const String& in_From, const String& in_To) {
    if (in_From.empty()) {
        throw ArgumentException("The text to replace must not be empty.");
    }
    String out;
    size_t start = 0;
    for (size_t pos; (pos = in_Text.find(in_From, start)) != String::npos; start = pos + in_From.size()) {
        out.append(in_Text, start, pos - start);
        out.append(in_To);
    }
    out.append(in_Text, start, String::npos);
    return out;
}

}  // namespace Orvane::Platform
