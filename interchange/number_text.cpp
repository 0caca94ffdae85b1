// Shortest texts of doubles and floats, and reading number texts as them.
#include "interchange/number_text.h"

#include "interchange/ascii_case.h"
#include "interchange/cell_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Orvane::Interchange {

namespace {

template <typename T>
std::string Shortest(T value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number text's decimal value in one form: value = 0.DIGITS x 10^exponent,
// the digits without leading or trailing zeros (none for zero), and the
// sign. Two texts of ReadNumber's form denote the same number exactly when
// their forms are equal; the sign of a zero counts, as it does for a double.
struct DecimalForm {
    bool negative = false;
    std::string digits;
    long long exponent = 0;
    bool operator==(const DecimalForm&) const = default;
};

DecimalForm FormOf(std::string_view text) {
    DecimalForm form;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        form.negative = text[i] == '-';
        ++i;
    }
    long long pointShift = 0;  // digits before the point, less the leading zeros dropped
    bool afterPoint = false;
    for (; i < text.size() && (IsDigit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        if (form.digits.empty() && text[i] == '0') {
            pointShift -= afterPoint ? 1 : 0;
            continue;
        }
        form.digits += text[i];
        pointShift += afterPoint ? 0 : 1;
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativeExponent = i < text.size() && text[i] == '-';
        i += i < text.size() && (text[i] == '-' || text[i] == '+') ? 1 : 0;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            // Far beyond every exponent a double reaches; stops the growth.
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000'000'000LL);
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    while (!form.digits.empty() && form.digits.back() == '0') {
        form.digits.pop_back();
    }
    form.exponent = form.digits.empty() ? 0 : pointShift + exponent;
    return form;
}

}  // namespace

std::string ShortestText(double value) { return Shortest(value); }
std::string ShortestText(float value) { return Shortest(value); }

template <typename T>
std::optional<FloatingValue<T>> ReadFloating(std::string_view text) {
    if (!ReadNumber(text, false)) {
        return std::nullopt;
    }
    std::string_view body = text;
    if (body.front() == '+') {
        body.remove_prefix(1);  // std::from_chars takes no plus sign
    }
    FloatingValue<T> read;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), read.value);
    if (error == std::errc::result_out_of_range) {
        return FloatingValue<T>{T{}, FloatingFit::OutOfRange};
    }
    if (error != std::errc() || end != body.data() + body.size()) {
        return std::nullopt;
    }
    read.fit = FormOf(Shortest(read.value)) == FormOf(text) ? FloatingFit::Kept : FloatingFit::Rounded;
    return read;
}

template std::optional<FloatingValue<double>> ReadFloating<double>(std::string_view);
template std::optional<FloatingValue<float>> ReadFloating<float>(std::string_view);

template <typename T>
std::string FloatingRangeText() {
    return "from " + Shortest(std::numeric_limits<T>::denorm_min()) + " to " + Shortest(std::numeric_limits<T>::max());
}

template std::string FloatingRangeText<double>();
template std::string FloatingRangeText<float>();

bool IsNonFiniteWord(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    const std::string word = AsciiUpper(text);
    return word == "NAN" || word == "INF" || word == "INFINITY";
}

}  // namespace Orvane::Interchange
