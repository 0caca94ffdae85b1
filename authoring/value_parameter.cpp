// The text by which a field value is passed as a parameter of an INSERT, chosen by the value's type.
#include "authoring/value_parameter.h"

#include <charconv>
#include <cmath>
#include <string>

#include "authoring/narrow_text.h"
#include "authoring/sql_text.h"

namespace Orvane::Data {

namespace {

// The platform's general-format text of a number with a point for every
// comma (the text of a culture with a decimal comma).
Platform::String PointDecimal(Platform::String in_Text) {
    for (auto& c : in_Text) {
        if (c == u',') {
            c = u'.';
        }
    }
    return in_Text;
}

template <typename T>
bool ReadsBackAs(const Platform::String& in_Text, T in_Value) {
    std::string narrow(in_Text.begin(), in_Text.end());
    T parsed{};
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), parsed);
    return error == std::errc() && end == narrow.data() + narrow.size() && parsed == in_Value;
}

// The general format with the platform's digits when they keep the value,
// otherwise with the digits that always do.
template <typename T>
std::optional<Platform::String> NumberLiteral(T in_Value, int in_Digits, int in_ExactDigits) {
    if (!std::isfinite(in_Value)) {
        return std::nullopt;
    }
    Platform::String text = PointDecimal(Platform::FormatGeneral(in_Value, in_Digits));
    if (ReadsBackAs(text, in_Value)) {
        return text;
    }
    return PointDecimal(Platform::FormatGeneral(in_Value, in_ExactDigits));
}

Platform::String TwoDigits(int in_Value) {
    Platform::String text = Platform::ToString(in_Value);
    return text.size() < 2 ? u"0" + text : text;
}

// The text of a value as the server reads it for a parameter.
struct TextOf {
    std::optional<ValueText> operator()(Platform::DBNull) const { return Null(); }
    std::optional<ValueText> operator()(const Platform::String& v) const { return Text(v); }
    std::optional<ValueText> operator()(const Platform::CharArray& v) const { return Text(v.chars); }
    std::optional<ValueText> operator()(int16_t v) const { return Plain(Platform::ToString(v)); }
    std::optional<ValueText> operator()(int32_t v) const { return Plain(Platform::ToString(v)); }
    std::optional<ValueText> operator()(float v) const { return Plain(NumberLiteral(v, 7, 9)); }
    std::optional<ValueText> operator()(double v) const { return Plain(NumberLiteral(v, 15, 17)); }
    std::optional<ValueText> operator()(const Platform::Decimal& v) const {
        // A Decimal column is stored as a double: a value with more digits
        // than a double keeps would change on the way in.
        const auto back = Platform::Decimal::FromDoubleExact(v.ToDouble());
        if (!back || !(*back == v)) {
            return std::nullopt;
        }
        return Plain(PointDecimal(v.ToString()));
    }
    std::optional<ValueText> operator()(const Platform::DateTime& v) const {
        Platform::String year = Platform::ToString(v.Year());
        while (year.size() < 4) {
            year.insert(year.begin(), u'0');
        }
        const Platform::String text = year + u"-" + TwoDigits(v.Month()) + u"-" + TwoDigits(v.Day()) + u" " +
                                      TwoDigits(v.Hour()) + u":" + TwoDigits(v.Minute()) + u":" + TwoDigits(v.Second());
        return Plain(text);
    }
    // UInt32, Boolean: the platform's text, unquoted.
    std::optional<ValueText> operator()(uint32_t v) const { return Plain(Platform::Value(v).ToString()); }
    std::optional<ValueText> operator()(bool v) const { return Plain(Platform::Value(v).ToString()); }

    static std::optional<ValueText> Null() { return ValueText{{}, true}; }
    static std::optional<ValueText> Plain(std::optional<Platform::String> in_Text) {
        if (!in_Text) {
            return std::nullopt;
        }
        return ValueText{std::move(*in_Text), false};
    }
    std::optional<ValueText> Text(const Platform::String& in_Text) const {
        if (in_Text.empty()) {
            return Null();
        }
        // Refused: what narrowing would change.
        if (!NarrowsUnchanged(in_Text)) {
            return std::nullopt;
        }
        return ValueText{in_Text, false};
    }
};

}  // namespace

std::optional<ValueText> ValueParameter(const Platform::Value& in_Value) {
    return std::visit(TextOf{}, in_Value.Raw());
}

}  // namespace Orvane::Data
