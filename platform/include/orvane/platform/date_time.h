// The platform's date-time value, year 1 to 9999 to the millisecond.
#pragma once

#include <orvane/platform/export.h>

#include <cstdint>

#include <orvane/platform/string.h>

namespace Orvane::Platform {

// A calendar date and time of day, year 1 to 9999, millisecond precision.
class ORVANE_PLATFORM_EXPORT DateTime {
public:
    // 0001-01-01 00:00:00.000
    DateTime() = default;
    // Raises ArgumentOutOfRangeException for a date or time that does not
    // exist (month 13, February 30 outside a leap year, hour 24, ...).
    DateTime(int in_Year, int in_Month, int in_Day, int in_Hour, int in_Minute, int in_Second, int in_Millisecond = 0);

    // @{
    // That part of the date or time.
    int Year() const { return m_Year; }
    int Month() const { return m_Month; }
    int Day() const { return m_Day; }
    int Hour() const { return m_Hour; }
    int Minute() const { return m_Minute; }
    int Second() const { return m_Second; }
    int Millisecond() const { return m_Millisecond; }
    // @}

    // Whether the year of the Gregorian calendar has a February 29.
    static bool IsLeapYear(int in_Year);
    // The number of days of that month (1..12) in that year.
    static int DaysInMonth(int in_Year, int in_Month);

    // "yyyy-MM-dd HH:mm:ss"; milliseconds are not shown.
    String ToString() const;

    // Equal when every part is.
    friend bool operator==(const DateTime&, const DateTime&) = default;
    // Earlier in time.
    friend ORVANE_PLATFORM_EXPORT bool operator<(const DateTime& in_A, const DateTime& in_B);

private:
    // The smallest types that hold each part's range keep the value at 10
    // bytes (a data table holds one per date field).
    int16_t m_Year = 1;
    int8_t m_Month = 1;
    int8_t m_Day = 1;
    int8_t m_Hour = 0;
    int8_t m_Minute = 0;
    int8_t m_Second = 0;
    int16_t m_Millisecond = 0;
};

}  // namespace Orvane::Platform
