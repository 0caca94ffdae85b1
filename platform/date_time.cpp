// The calendar date and time value to the ten-thousandth of a second: its checks, text and order.
#include <orvane/platform/date_time.h>

#include "core/calendar.h"

#include <cstdio>
#include <tuple>

#include <orvane/platform/exceptions.h>

namespace Orvane::Platform {

bool DateTime::IsLeapYear(int in_Year) { return Vendra::Calendar::IsLeapYear(in_Year); }

int DateTime::DaysInMonth(int in_Year, int in_Month) {
    if (in_Month < 1 || in_Month > 12) {
        throw ArgumentOutOfRangeException("Month must be between 1 and 12.");
    }
    return Vendra::Calendar::DaysInMonth(in_Year, static_cast<unsigned>(in_Month));
}

DateTime::DateTime(int in_Year, int in_Month, int in_Day, int in_Hour, int in_Minute, int in_Second,
                   int in_Millisecond) {
    CheckParts(in_Year, in_Month, in_Day, in_Hour, in_Minute, in_Second);
    if (in_Millisecond < 0 || in_Millisecond > 999) {
        throw ArgumentOutOfRangeException("Millisecond must be between 0 and 999.");
    }
    *this = WithTicks(in_Year, in_Month, in_Day, in_Hour, in_Minute, in_Second, in_Millisecond * 10);
}

void DateTime::CheckParts(int in_Year, int in_Month, int in_Day, int in_Hour, int in_Minute, int in_Second) {
    if (in_Year < 1 || in_Year > 9999 || in_Month < 1 || in_Month > 12 || in_Day < 1 ||
        in_Day > DaysInMonth(in_Year, in_Month)) {
        throw ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    if (in_Hour < 0 || in_Hour > 23 || in_Minute < 0 || in_Minute > 59 || in_Second < 0 || in_Second > 59) {
        throw ArgumentOutOfRangeException("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
}

DateTime DateTime::WithTicks(int in_Year, int in_Month, int in_Day, int in_Hour, int in_Minute, int in_Second,
                             int in_Ticks) {
    CheckParts(in_Year, in_Month, in_Day, in_Hour, in_Minute, in_Second);
    if (in_Ticks < 0 || in_Ticks >= kTicksPerSecond) {
        throw ArgumentOutOfRangeException("The fraction of a second must be between 0 and 9999 ten-thousandths.");
    }
    // Every part is in range now, so each fits its member.
    DateTime value;
    value.m_Year = static_cast<int16_t>(in_Year);
    value.m_Month = static_cast<int8_t>(in_Month);
    value.m_Day = static_cast<int8_t>(in_Day);
    value.m_Hour = static_cast<int8_t>(in_Hour);
    value.m_Minute = static_cast<int8_t>(in_Minute);
    value.m_Second = static_cast<int8_t>(in_Second);
    value.m_Ticks = static_cast<int16_t>(in_Ticks);
    return value;
}

String DateTime::ToString() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                  Second());
    return FromLatin1(buffer);
}

bool operator<(const DateTime& in_A, const DateTime& in_B) {
    auto key = [](const DateTime& d) {
        return std::make_tuple(d.m_Year, d.m_Month, d.m_Day, d.m_Hour, d.m_Minute, d.m_Second, d.m_Ticks);
    };
    return key(in_A) < key(in_B);
}

}  // namespace Orvane::Platform
