// Floating-point numbers as text: the shortest text that reads back as the
// same value, and reading a text as a double or float that keeps its value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Interchange {

// The shortest text that reads back as exactly `value` (std::to_chars):
// "0.3333333333333333", "9007199254740992", "1e+308", "5e-324", "-0". NaN
// and the infinities, which no number text denotes, are written as the
// platform writes them: "NaN", "Infinity", "-Infinity".
std::string ShortestText(double value);
std::string ShortestText(float value);

// How a number text fits a floating-point type.
enum class FloatingFit {
    Kept,        // the value prints as the same number as the text
    Rounded,     // the type keeps fewer digits: the value prints as another number
    OutOfRange,  // beyond the largest magnitude, or so close to 0 that it becomes 0
};

template <typename T>
struct FloatingValue {
    T value{};  // the nearest T; 0 when out of range
    FloatingFit fit = FloatingFit::Kept;
};

// Reads a decimal number text (ReadNumber's form: "-1.5", "+2", ".5",
// "1e308", "2.5E-3") as the nearest double or float, correctly rounded
// whatever the locale; nothing for a text of another form.
template <typename T>
std::optional<FloatingValue<T>> ReadFloating(std::string_view text);

// The magnitudes that T keeps, for messages: "from 5e-324 to
// 1.7976931348623157e+308".
template <typename T>
std::string FloatingRangeText();

// True for the words of a value that is not a finite number: "NaN",
// "Infinity", "inf" with an optional sign, in any case.
bool IsNonFiniteWord(std::string_view text);

}  // namespace Orvane::Interchange
