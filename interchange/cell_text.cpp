#include "interchange/cell_text.h"

#include "core/calendar.h"
#include "interchange/number_text.h"

#include <fmt/format.h>
#include <utf8.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <limits>

namespace Orvane::Interchange {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly `count` digits at `position`.
std::optional<int> Digits(std::string_view text, std::size_t position, std::size_t count) {
    if (position + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = position; i < position + count; ++i) {
        if (!IsDigit(text[i])) {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::int64_t IntegerIn(std::string_view text, std::int64_t minimum, std::int64_t maximum, std::string_view what) {
    const auto value = ReadInteger(text, false);
    if (!value) {
        throw CellProblem(fmt::format("\"{}\" is not an integer", text));
    }
    if (*value < minimum || *value > maximum) {
        throw CellProblem(fmt::format("{} is outside the range of {} ({} to {})", text, what, minimum, maximum));
    }
    return *value;
}

// A DECIMAL column keeps 15 significant digits (its values are stored as
// doubles, and a Decimal is made from a double with 15 digits) between
// these magnitudes.
constexpr int kDecimalDigits = 15;
constexpr double kDecimalLargest = 7.9e28;
constexpr double kDecimalSmallest = 1e-28;

double DecimalIn(std::string_view text) {
    const auto number = ReadNumber(text, false);
    if (!number) {
        throw CellProblem(fmt::format("\"{}\" is not a number", text));
    }
    const double magnitude = std::fabs(number->value);
    if (!std::isfinite(number->value) || magnitude > kDecimalLargest ||
        (magnitude != 0 && magnitude < kDecimalSmallest)) {
        throw CellProblem(fmt::format("{} is outside the range of DECIMAL (magnitudes from {} to {})", text,
                                      ShortestText(kDecimalSmallest), ShortestText(kDecimalLargest)));
    }
    if (number->digits > kDecimalDigits) {
        throw CellProblem(
            fmt::format("{} has {} significant digits; DECIMAL keeps {}", text, number->digits, kDecimalDigits));
    }
    return number->value;
}

// FLOAT and DOUBLE PRECISION: every finite value of the type, as long as it
// prints as the number the text gives.
template <typename T>
T FloatingIn(std::string_view text, std::string_view what) {
    const auto read = ReadFloating<T>(text);
    if (!read) {
        if (IsNonFiniteWord(text)) {
            throw CellProblem(fmt::format("{} cannot be stored: a save takes finite numbers only", text));
        }
        throw CellProblem(fmt::format("\"{}\" is not a number", text));
    }
    switch (read->fit) {
        case FloatingFit::OutOfRange:
            throw CellProblem(fmt::format("{} is outside the range of {} (magnitudes {}, and 0)", text, what,
                                          FloatingRangeText<T>()));
        case FloatingFit::Rounded:
            throw CellProblem(fmt::format("{} has more significant digits than {} keeps: it would be stored as {}",
                                          text, what, ShortestText(read->value)));
        case FloatingFit::Kept: break;
    }
    return read->value;
}

std::string CheckedText(std::string_view text, ColumnType type) {
    if (!utf8::is_valid(text.begin(), text.end())) {
        throw CellProblem("the text is not valid UTF-8");
    }
    std::size_t count = 0;
    for (auto it = text.begin(); it != text.end();) {
        const char32_t code = utf8::unchecked::next(it);
        if (code == 0) {
            throw CellProblem("the text contains a NUL character, which the database cannot keep");
        }
        if (code > 0xFF && !type.unicode) {
            throw CellProblem(
                fmt::format("the character U+{:04X} cannot be stored: the column keeps 8-bit "
                            "(Latin-1) text (uvarchar(N) or uchar(N) keep Unicode text)",
                            static_cast<std::uint32_t>(code)));
        }
        ++count;
    }
    if (count > static_cast<std::size_t>(type.length)) {
        throw CellProblem(fmt::format("{} characters do not fit {}", count, TypeText(type)));
    }
    return std::string(text);
}

}  // namespace

std::optional<std::int64_t> ReadInteger(std::string_view text, bool canonical) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '-' || (!canonical && digits.front() == '+'))) {
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.size() > 18) {
        // Eighteen digits always fit a 64-bit integer; longer texts are
        // outside every integer column anyway.
        return std::nullopt;
    }
    for (char c : digits) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
    }
    if (canonical && digits.size() > 1 && digits.front() == '0') {
        return std::nullopt;
    }
    std::int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (text.front() == '-') {
        if (canonical && value == 0) {
            return std::nullopt;
        }
        value = -value;
    }
    return value;
}

std::optional<Number> ReadNumber(std::string_view text, bool canonical) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || (!canonical && text[i] == '+'))) {
        ++i;
    }
    const std::size_t integerStart = i;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    const std::size_t integerDigits = i - integerStart;
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t fractionStart = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        fractionDigits = i - fractionStart;
    }
    if (integerDigits + fractionDigits == 0) {
        return std::nullopt;
    }
    if (canonical && integerDigits > 1 && text[integerStart] == '0') {
        return std::nullopt;
    }
    const std::size_t mantissaEnd = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        if (i == exponentStart) {
            return std::nullopt;
        }
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    // Significant digits: from the first non-zero digit to the last one.
    int digits = 0;
    int pendingZeros = 0;
    bool started = false;
    for (std::size_t k = integerStart; k < mantissaEnd; ++k) {
        const char c = text[k];
        if (!IsDigit(c)) {
            continue;
        }
        if (c == '0') {
            pendingZeros += started ? 1 : 0;
            continue;
        }
        digits += pendingZeros + 1;
        pendingZeros = 0;
        started = true;
    }
    // Read in the C locale whatever the process's locale says, since the
    // text has "." as its decimal point; beyond the range of a double it
    // gives an infinity, or 0 or a subnormal value for a text close to 0.
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    return Number{::strtod_l(std::string(text).c_str(), nullptr, c), digits};
}

std::optional<Timestamp> ReadTimestamp(std::string_view text, bool* fraction) {
    if (fraction != nullptr) {
        *fraction = false;
    }
    Timestamp result;
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    if (!year || !month || !day || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    result.year = *year, result.month = *month, result.day = *day;
    if (result.year < 1 || !Orvane::Vendra::Calendar::IsDate(result.year, result.month, result.day)) {
        return std::nullopt;
    }
    if (text.size() == 10) {
        return result;
    }
    const auto hour = Digits(text, 11, 2);
    const auto minute = Digits(text, 14, 2);
    if ((text[10] != ' ' && text[10] != 'T') || !hour || !minute || text[13] != ':') {
        return std::nullopt;
    }
    result.hour = *hour, result.minute = *minute;
    std::size_t end = 16;
    if (text.size() > 16) {
        const auto second = Digits(text, 17, 2);
        if (text[16] != ':' || !second) {
            return std::nullopt;
        }
        result.second = *second;
        end = 19;
        if (text.size() > 19) {
            if (text[19] != '.' || text.size() == 20) {
                return std::nullopt;
            }
            for (std::size_t k = 20; k < text.size(); ++k) {
                if (!IsDigit(text[k])) {
                    return std::nullopt;
                }
                if (text[k] != '0' && fraction != nullptr) {
                    *fraction = true;
                }
            }
            end = text.size();
        }
    }
    if (end != text.size() || result.hour > 23 || result.minute > 59 || result.second > 59) {
        return std::nullopt;
    }
    return result;
}

CellValue ReadCell(std::string_view text, ColumnType type) {
    if (text.empty()) {
        return std::monostate{};
    }
    switch (type.kind) {
        case ColumnKind::Smallint:
            return IntegerIn(text, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(),
                             "SMALLINT");
        case ColumnKind::Integer:
            return IntegerIn(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                             "INTEGER");
        case ColumnKind::StringTable:
            // Kept as an INTEGER, so only its non-negative range is usable.
            return IntegerIn(text, 0, std::numeric_limits<std::int32_t>::max(), "a string-table column");
        case ColumnKind::Float: return FloatingIn<float>(text, "FLOAT");
        case ColumnKind::Double: return FloatingIn<double>(text, "DOUBLE PRECISION");
        case ColumnKind::Decimal: return DecimalIn(text);
        case ColumnKind::Timestamp: {
            bool fraction = false;
            const auto timestamp = ReadTimestamp(text, &fraction);
            if (!timestamp) {
                throw CellProblem(
                    fmt::format("\"{}\" is not a date and time (YYYY-MM-DD or YYYY-MM-DD HH:MM:SS)", text));
            }
            if (fraction) {
                throw CellProblem(fmt::format("{} has a fraction of a second, which TIMESTAMP does not keep", text));
            }
            return *timestamp;
        }
        case ColumnKind::Char:
        case ColumnKind::Varchar: return CheckedText(text, type);
    }
    throw CellProblem("unknown column type");
}

}  // namespace Orvane::Interchange
