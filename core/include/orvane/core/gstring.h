// The native layer's strings: GString (16-bit units) and GSString (bytes), with fixed conversions and no code page.
#pragma once

#include <orvane/core/export.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvane::Vendra {

class GSString;

// A string of 16-bit code units with value semantics. Its length is counted;
// the constructors that take a raw pointer stop at the first zero unit.
// Conversions to and from GSString use fixed unit-by-unit rules with no code
// page: widening zero-extends each byte, narrowing keeps the low 8 bits.
class ORVANE_CORE_EXPORT GString {
public:
    GString() = default;
    GString(const char16_t* in_Text);                         // up to the first zero unit
    GString(const char16_t* in_Text, std::size_t in_Length);  // exactly in_Length units
    GString(const char* in_Text);                             // widened, up to the first zero byte
    GString(const GSString& in_Text);                         // widened, same length
    // From a host string: its units up to its end or its first U+0000.
    // @{
    GString(const std::u16string& in_Text);
    GString(std::u16string_view in_Text);
    // @}

    // Narrowed: the low 8 bits of each unit, same length.
    explicit operator GSString() const;

    // The units, zero-terminated.
    const char16_t* c_str() const { return m_Text.c_str(); }
    // @{
    // The number of units.
    std::size_t length() const { return m_Text.size(); }
    std::size_t size() const { return m_Text.size(); }
    // @}
    // Whether there are no units.
    bool empty() const { return m_Text.empty(); }
    // The unit at that position (unchecked).
    char16_t operator[](std::size_t in_Index) const { return m_Text[in_Index]; }
    // The units as a host string.
    const std::u16string& str() const { return m_Text; }
    // The units as a view.
    std::u16string_view view() const { return m_Text; }

    // Appends the text.
    GString& operator+=(const GString& in_Text);

    // Equal when the units are.
    friend bool operator==(const GString&, const GString&) = default;

private:
    std::u16string m_Text;
};

// A string of 8-bit units with value semantics; the same rules as GString.
class ORVANE_CORE_EXPORT GSString {
public:
    GSString() = default;
    GSString(const char* in_Text);                         // up to the first zero byte
    GSString(const char* in_Text, std::size_t in_Length);  // exactly in_Length bytes
    GSString(const GString& in_Text);                      // narrowed, same length
    explicit GSString(std::string_view in_Text);           // exactly these bytes

    // Widened: each byte zero-extended, same length.
    explicit operator GString() const;

    // Upper-cases a-z only; every other byte, including 0x80 and above, is kept.
    GSString ToUpper() const;

    // The bytes, zero-terminated.
    const char* c_str() const { return m_Text.c_str(); }
    // @{
    // The number of bytes.
    std::size_t length() const { return m_Text.size(); }
    std::size_t size() const { return m_Text.size(); }
    // @}
    // Whether there are no bytes.
    bool empty() const { return m_Text.empty(); }
    // The byte at that position (unchecked).
    unsigned char operator[](std::size_t in_Index) const { return static_cast<unsigned char>(m_Text[in_Index]); }
    // The bytes as a host string.
    const std::string& str() const { return m_Text; }
    // The bytes as a view.
    std::string_view view() const { return m_Text; }

    // Appends the text.
    GSString& operator+=(const GSString& in_Text);

    // Equal when the bytes are.
    friend bool operator==(const GSString&, const GSString&) = default;

private:
    std::string m_Text;
};

// @{
// Concatenation. Mixed operations always widen the narrow side.
ORVANE_CORE_EXPORT GString operator+(const GString& in_Left, const GString& in_Right);
ORVANE_CORE_EXPORT GString operator+(const GString& in_Left, const char16_t* in_Right);
ORVANE_CORE_EXPORT GString operator+(const char16_t* in_Left, const GString& in_Right);
ORVANE_CORE_EXPORT GString operator+(const GString& in_Left, const GSString& in_Right);
ORVANE_CORE_EXPORT GString operator+(const GSString& in_Left, const GString& in_Right);
ORVANE_CORE_EXPORT GString operator+(const GString& in_Left, const char* in_Right);
ORVANE_CORE_EXPORT GString operator+(const char* in_Left, const GString& in_Right);

ORVANE_CORE_EXPORT GSString operator+(const GSString& in_Left, const GSString& in_Right);
ORVANE_CORE_EXPORT GSString operator+(const GSString& in_Left, const char* in_Right);
ORVANE_CORE_EXPORT GSString operator+(const char* in_Left, const GSString& in_Right);
// @}

}  // namespace Orvane::Vendra
