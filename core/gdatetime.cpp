// The packed date-time and its normalisation to a real calendar date.
#include <orvane/core/gdatetime.h>

#include "core/calendar.h"

namespace Orvane::Vendra {

namespace {

constexpr std::int64_t kTenthsPerSecond = 10;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kMinutesPerHour = 60;
constexpr std::int64_t kHoursPerDay = 24;
constexpr std::int64_t kDaySlotsPerMonth = 31;
constexpr std::int64_t kMonthsPerYear = 12;

// The Gregorian calendar repeats itself every 400 years, which span exactly
// this many days whatever month one starts from.
constexpr std::int64_t kDaysPer400Years = 146097;
constexpr std::int64_t kYearsPerCycle = 400;

// Length of the zero-based month in_Month (taken modulo 12) of in_Year.
std::int64_t MonthLength(std::int64_t in_Month, std::int64_t in_Year) {
    const std::int64_t month = ((in_Month % 12) + 12) % 12;
    return Calendar::DaysInMonth(in_Year, static_cast<unsigned>(month + 1));
}

// Floor division carry: the lower field ends in 0 .. base-1.
void Carry(std::int64_t& io_Lower, std::int64_t& io_Higher, std::int64_t in_Base) {
    std::int64_t quotient = io_Lower / in_Base;
    std::int64_t remainder = io_Lower % in_Base;
    if (remainder < 0) {
        remainder += in_Base;
        --quotient;
    }
    io_Higher += quotient;
    io_Lower = remainder;
}

}  // namespace

GDateTime::GDateTime(std::int64_t in_Packed) {
    // Truncating division and remainder; negative remainders are repaired by
    // normalisation.
    m_Tenths = in_Packed % 10;
    m_Seconds = (in_Packed / 10) % 60;
    m_Minutes = (in_Packed / 600) % 60;
    m_Hours = (in_Packed / 36000) % 24;
    m_Day = (in_Packed / 864000) % 31 + 1;
    m_Month = (in_Packed / 26784000) % 12;
    m_Year = in_Packed / 321408000;
    Normalise();
}

GDateTime::GDateTime(const std::tm& in_Time, std::int16_t in_Tenths) {
    m_Year = static_cast<std::int64_t>(in_Time.tm_year) + 1900;
    m_Month = in_Time.tm_mon;
    m_Day = in_Time.tm_mday;
    m_Hours = in_Time.tm_hour;
    m_Minutes = in_Time.tm_min;
    m_Seconds = in_Time.tm_sec;
    m_Tenths = in_Tenths;
    Normalise();
}

void GDateTime::Normalise() {
    Carry(m_Tenths, m_Seconds, kTenthsPerSecond);
    Carry(m_Seconds, m_Minutes, kSecondsPerMinute);
    Carry(m_Minutes, m_Hours, kMinutesPerHour);
    Carry(m_Hours, m_Day, kHoursPerDay);
    Carry(m_Month, m_Year, kMonthsPerYear);

    // Whole 400-year cycles first, so that a huge day count does not walk
    // month by month; the result is the same as the month-by-month walk.
    if (m_Day < 1 - kDaysPer400Years || m_Day > kDaysPer400Years) {
        const std::int64_t cycles = (m_Day - 1) / kDaysPer400Years;
        m_Day -= cycles * kDaysPer400Years;
        m_Year += cycles * kYearsPerCycle;
    }
    while (m_Day < 1) {
        --m_Month;
        Carry(m_Month, m_Year, kMonthsPerYear);
        m_Day += MonthLength(m_Month, m_Year);
    }
    while (m_Day > MonthLength(m_Month, m_Year)) {
        m_Day -= MonthLength(m_Month, m_Year);
        ++m_Month;
        Carry(m_Month, m_Year, kMonthsPerYear);
    }
}

std::int64_t GDateTime::Value() const {
    // Unsigned arithmetic wraps instead of overflowing for years far beyond
    // any real date; for every real date the result is the exact packed value.
    std::uint64_t v = static_cast<std::uint64_t>(m_Year);
    v = v * kMonthsPerYear + static_cast<std::uint64_t>(m_Month);
    v = v * kDaySlotsPerMonth + static_cast<std::uint64_t>(m_Day - 1);
    v = v * kHoursPerDay + static_cast<std::uint64_t>(m_Hours);
    v = v * kMinutesPerHour + static_cast<std::uint64_t>(m_Minutes);
    v = v * kSecondsPerMinute + static_cast<std::uint64_t>(m_Seconds);
    v = v * kTenthsPerSecond + static_cast<std::uint64_t>(m_Tenths);
    return static_cast<std::int64_t>(v);
}

}  // namespace Orvane::Vendra
