// The platform's date-time value, year 1 to 9999 to the ten-thousandth of a second.
#pragma once

#include <orvane/platform/export.h>

#include <cstdint>

#include <orvane/platform/string.h>

namespace Orvane::Platform {

// A calendar date and time of day, year 1 to 9999, to the ten-thousandth of
// a second (the finest unit Firebird stores); milliseconds are the first
// three of those four digits.
class ORVANE_PLATFORM_EXPORT DateTime {
public:
    // Ten-thousandths of a second in a second.
    static constexpr int kTicksPerSecond = 10000;

    // 0001-01-01 00:00:00.0000
    DateTime() = default;
    // Raises ArgumentOutOfRangeException for a date or time that does not
    // exist (month 13, February 30 outside a leap year, hour 24, ...).
    DateTime(int in_Year, int in_Month, int in_Day, int in_Hour, int in_Minute, int in_Second, int in_Millisecond = 0);
    // The same with the fraction of the second in ten-thousandths
    // (0..9999); raises ArgumentOutOfRangeException as the constructor does.
    static DateTime WithTicks(int in_Year, int in_Month, int in_Day, int in_Hour, int in_Minute, int in_Second,
                              int in_Ticks);

    // @{
    // That part of the date or time.
    int Year() const { return m_Year; }
    int Month() const { return m_Month; }
    int Day() const { return m_Day; }
    int Hour() const { return m_Hour; }
    int Minute() const { return m_Minute; }
    int Second() const { return m_Second; }
    // The whole milliseconds of the fraction (0..999).
    int Millisecond() const { return m_Ticks / 10; }
    // The fraction of the second in ten-thousandths (0..9999).
    int Ticks() const { return m_Ticks; }
    // @}

    // Whether the year of the Gregorian calendar has a February 29.
    static bool IsLeapYear(int in_Year);
    // The number of days of that month (1..12) in that year.
    static int DaysInMonth(int in_Year, int in_Month);

    // "yyyy-MM-dd HH:mm:ss"; the fraction of the second is not shown.
    String ToString() const;

    // Equal when every part is, the fraction to the ten-thousandth.
    friend bool operator==(const DateTime&, const DateTime&) = default;
    // Earlier in time.
    friend ORVANE_PLATFORM_EXPORT bool operator<(const DateTime& in_A, const DateTime& in_B);

private:
    // Raises ArgumentOutOfRangeException for a date or time of day that does
    // not exist.
    static void CheckParts(int in_Year, int in_Month, int in_Day, int in_Hour, int in_Minute, int in_Second);

    // The smallest types that hold each part's range keep the value at 10
    // bytes (a data table holds one per date field).
    int16_t m_Year = 1;
    int8_t m_Month = 1;
    int8_t m_Day = 1;
    int8_t m_Hour = 0;
    int8_t m_Minute = 0;
    int8_t m_Second = 0;
    int16_t m_Ticks = 0;
};

}  // namespace Orvane::Platform
