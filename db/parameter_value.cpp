// A parameter as the statement observer sees it, and the check that its value can be sent.
#include "db/parameter_value.h"

#include "core/text_rules.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

namespace Orvane::DB {

namespace {

// The length word of an SQL_VARYING value is a signed 16-bit count.
constexpr std::size_t kMaxTextLength = 32767;
// Firebird counts days from 1858-11-17, 40587 days before 1970-01-01.
constexpr long long kEpochShift = 40587;

struct Civil {
    long long year;
    unsigned month;
    unsigned day;
};

// The Gregorian date of a count of days since 1970-01-01 (any count a 32-bit
// day number can hold). Written out rather than std::chrono's sys_days to
// year_month_day, whose year stops at 32767 while such a count reaches years
// in the millions.
constexpr Civil CivilFromDays(long long in_Days) {
    const long long days = in_Days + 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<unsigned>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const auto month = static_cast<unsigned>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

static_assert(CivilFromDays(-kEpochShift).year == 1858 && CivilFromDays(-kEpochShift).month == 11 &&
              CivilFromDays(-kEpochShift).day == 17);

template <typename Number>
void AppendNumber(Number in_Value, std::string& io_Text) {
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, in_Value);
    io_Text.append(digits, written.ptr);
}

void AppendTimestamp(const ISC_TIMESTAMP& in_Stamp, std::string& io_Text) {
    const Civil date = CivilFromDays(static_cast<long long>(in_Stamp.timestamp_date) - kEpochShift);
    const ISC_TIME seconds = in_Stamp.timestamp_time / 10000;
    unsigned fraction = in_Stamp.timestamp_time % 10000;
    char text[64];
    int length = std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02u:%02u:%02u", date.year, date.month, date.day,
                               static_cast<unsigned>(seconds / 3600), static_cast<unsigned>(seconds / 60 % 60),
                               static_cast<unsigned>(seconds % 60));
    if (fraction != 0) {
        int digits = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        length +=
            std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ".%0*u", digits, fraction);
    }
    io_Text.append(text, static_cast<std::size_t>(length));
}

// The exact decimal text of a scaled integer: "-12.34", "0.05", "1200".
void AppendScaled(const GScaledInteger& in_Value, std::string& io_Text) {
    const bool negative = in_Value.value < 0;
    // The magnitude as unsigned, so that the smallest value has one too.
    const auto magnitude =
        negative ? ~static_cast<std::uint64_t>(in_Value.value) + 1 : static_cast<std::uint64_t>(in_Value.value);
    std::string digits = std::to_string(magnitude);
    if (in_Value.scale > 0) {
        digits.append(static_cast<std::size_t>(in_Value.scale), '0');
    } else if (in_Value.scale < 0) {
        const auto places = static_cast<std::size_t>(-in_Value.scale);
        if (digits.size() <= places) {
            digits.insert(0, places + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - places, 1, '.');
    }
    if (negative) {
        io_Text.push_back('-');
    }
    io_Text += digits;
}

}  // namespace

void AppendParameterLiteral(const GParameter& in_Parameter, std::string& io_Text) {
    if (std::holds_alternative<GNull>(in_Parameter)) {
        io_Text += "NULL";
        return;
    }
    io_Text.push_back('\'');
    std::visit(
        [&](const auto& in_Value) {
            using Value = std::decay_t<decltype(in_Value)>;
            if constexpr (std::is_same_v<Value, GText>) {
                Vendra::AppendQuoteDoubled(io_Text, std::string_view(in_Value.text), '\'');
            } else if constexpr (std::is_same_v<Value, ISC_TIMESTAMP>) {
                AppendTimestamp(in_Value, io_Text);
            } else if constexpr (std::is_same_v<Value, GScaledInteger>) {
                AppendScaled(in_Value, io_Text);
            } else if constexpr (std::is_arithmetic_v<Value>) {
                AppendNumber(in_Value, io_Text);
            }
        },
        in_Parameter);
    io_Text.push_back('\'');
}

const char* ParameterValueProblem(const GParameter& in_Parameter) {
    if (const auto* text = std::get_if<GText>(&in_Parameter)) {
        return text->text.size() > kMaxTextLength ? "A parameter text is longer than 32767 bytes" : nullptr;
    }
    if (const auto* value = std::get_if<float>(&in_Parameter)) {
        return std::isfinite(*value) ? nullptr : "A parameter is not a finite number";
    }
    if (const auto* value = std::get_if<double>(&in_Parameter)) {
        return std::isfinite(*value) ? nullptr : "A parameter is not a finite number";
    }
    return nullptr;
}

}  // namespace Orvane::DB
