// ASCII upper-casing and a quote doubled inside a literal, for statement text in every layer: templates, since the
// native layer writes char and the public layer char16_t.
#pragma once

#include <string>
#include <string_view>

namespace Orvane::Vendra {

// "a".."z" upper-cased; every other unit, including those above 0x7F, kept.
template <class Char>
constexpr Char AsciiUpper(Char in_Char) {
    return in_Char >= Char('a') && in_Char <= Char('z') ? static_cast<Char>(in_Char - Char('a') + Char('A')) : in_Char;
}

template <class Char>
std::basic_string<Char> AsciiUpper(std::basic_string_view<Char> in_Text) {
    std::basic_string<Char> out(in_Text);
    for (Char& c : out) {
        c = AsciiUpper(c);
    }
    return out;
}

// Appends in_Text to io_Out with every in_Quote written twice, so that the
// text cannot end the literal it stands in (the quotes around it are the
// caller's).
template <class Char>
void AppendQuoteDoubled(std::basic_string<Char>& io_Out, std::basic_string_view<Char> in_Text, Char in_Quote) {
    io_Out.reserve(io_Out.size() + in_Text.size());
    for (const Char c : in_Text) {
        io_Out.push_back(c);
        if (c == in_Quote) {
            io_Out.push_back(c);
        }
    }
}

}  // namespace Orvane::Vendra
