// Leap years and month lengths of the Gregorian calendar, for every library
// that checks or normalises a date; std::chrono's calendar does the work.
#pragma once

#include <chrono>
#include <cstdint>

namespace Orvane::Vendra::Calendar {

// The calendar repeats itself every 400 years, so any year is taken to the
// one of the same kind in 0..399, which std::chrono::year holds.
constexpr std::chrono::year YearOfSameKind(std::int64_t in_Year) {
    return std::chrono::year{static_cast<int>(((in_Year % 400) + 400) % 400)};
}

constexpr bool IsLeapYear(std::int64_t in_Year) { return YearOfSameKind(in_Year).is_leap(); }

// Days in month in_Month (1..12) of in_Year.
constexpr int DaysInMonth(std::int64_t in_Year, unsigned in_Month) {
    const std::chrono::year_month_day_last last{YearOfSameKind(in_Year),
                                                std::chrono::month_day_last{std::chrono::month{in_Month}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

// True when in_Year-in_Month-in_Day is a real date (any year).
constexpr bool IsDate(std::int64_t in_Year, int in_Month, int in_Day) {
    return in_Month >= 1 && in_Month <= 12 && in_Day >= 1 &&
           in_Day <= DaysInMonth(in_Year, static_cast<unsigned>(in_Month));
}

}  // namespace Orvane::Vendra::Calendar
