// The two string types of the native layer (16-bit GString, 8-bit GSString) and the unit-by-unit conversions between
// them.
#include <orvane/core/gstring.h>

#include "core/text_rules.h"

namespace Orvane::Vendra {

namespace {

// Narrow to wide: each byte becomes the unit of the same value (Latin-1 reading).
std::u16string Widen(std::string_view in_Text) {
    std::u16string out(in_Text.size(), u'\0');
    for (std::size_t i = 0; i < in_Text.size(); ++i) {
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(in_Text[i]));
    }
    return out;
}

// Wide to narrow: each unit keeps its low 8 bits.
std::string Narrow(std::u16string_view in_Text) {
    std::string out(in_Text.size(), '\0');
    for (std::size_t i = 0; i < in_Text.size(); ++i) {
        out[i] = static_cast<char>(static_cast<unsigned char>(in_Text[i] & 0xFF));
    }
    return out;
}

std::u16string_view UpToZero(const char16_t* in_Text) {
    return in_Text == nullptr ? std::u16string_view() : std::u16string_view(in_Text);
}

std::string_view UpToZero(const char* in_Text) {
    return in_Text == nullptr ? std::string_view() : std::string_view(in_Text);
}

}  // namespace

GString::GString(const char16_t* in_Text) : m_Text(UpToZero(in_Text)) {}

GString::GString(const char16_t* in_Text, std::size_t in_Length)
    : m_Text(in_Text == nullptr ? std::u16string() : std::u16string(in_Text, in_Length)) {}

GString::GString(const char* in_Text) : m_Text(Widen(UpToZero(in_Text))) {}

GString::GString(const GSString& in_Text) : m_Text(Widen(in_Text.view())) {}

GString::GString(const std::u16string& in_Text) : GString(std::u16string_view(in_Text)) {}

GString::GString(std::u16string_view in_Text) : m_Text(in_Text.substr(0, in_Text.find(u'\0'))) {}

GString::operator GSString() const { return GSString(*this); }

GString& GString::operator+=(const GString& in_Text) {
    m_Text += in_Text.m_Text;
    return *this;
}

GSString::GSString(const char* in_Text) : m_Text(UpToZero(in_Text)) {}

GSString::GSString(const char* in_Text, std::size_t in_Length)
    : m_Text(in_Text == nullptr ? std::string() : std::string(in_Text, in_Length)) {}

GSString::GSString(const GString& in_Text) : m_Text(Narrow(in_Text.view())) {}

GSString::GSString(std::string_view in_Text) : m_Text(in_Text) {}

GSString::operator GString() const { return GString(*this); }

GSString GSString::ToUpper() const { return GSString(AsciiUpper(std::string_view(m_Text))); }

GSString& GSString::operator+=(const GSString& in_Text) {
    m_Text += in_Text.m_Text;
    return *this;
}

GString operator+(const GString& in_Left, const GString& in_Right) {
    GString out(in_Left);
    out += in_Right;
    return out;
}

GString operator+(const GString& in_Left, const char16_t* in_Right) { return in_Left + GString(in_Right); }
GString operator+(const char16_t* in_Left, const GString& in_Right) { return GString(in_Left) + in_Right; }
GString operator+(const GString& in_Left, const GSString& in_Right) { return in_Left + GString(in_Right); }
GString operator+(const GSString& in_Left, const GString& in_Right) { return GString(in_Left) + in_Right; }
GString operator+(const GString& in_Left, const char* in_Right) { return in_Left + GString(in_Right); }
GString operator+(const char* in_Left, const GString& in_Right) { return GString(in_Left) + in_Right; }

GSString operator+(const GSString& in_Left, const GSString& in_Right) {
    GSString out(in_Left);
    out += in_Right;
    return out;
}

GSString operator+(const GSString& in_Left, const char* in_Right) { return in_Left + GSString(in_Right); }
GSString operator+(const char* in_Left, const GSString& in_Right) { return GSString(in_Left) + in_Right; }

}  // namespace Orvane::Vendra
