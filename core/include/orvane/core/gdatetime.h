// The native layer's date-time: a Gregorian date and time to a tenth of a second with its packed 64-bit form.
#pragma once

#include <orvane/core/export.h>

#include <array>
#include <cstdint>
#include <ctime>

#include <orvane/core/gstring.h>

namespace Orvane::Vendra {

// A calendar date and time to a tenth of a second, always normalised to a
// real Gregorian date, with a packed signed 64-bit form in which every month
// has 31 day slots:
//   ((((((Year*12 + Month0)*31 + Day-1)*24 + Hours)*60 + Minutes)*60 + Seconds)*10 + Tenths
class ORVANE_CORE_EXPORT GDateTime {
public:
    // The date-time of a packed value, normalised.
    explicit GDateTime(std::int64_t in_Packed);
    // The date-time of a calendar time and tenths of a second, normalised (a
    // day or time beyond its range carries over).
    GDateTime(const std::tm& in_Time, std::int16_t in_Tenths);
    virtual ~GDateTime() = default;

    // The packed form.
    std::int64_t Value() const;
    // @{
    // That part of the date or time; Month and Day count from 1.
    std::int64_t Year() const { return m_Year; }
    std::uint64_t Month() const { return static_cast<std::uint64_t>(m_Month + 1); }
    std::uint64_t Day() const { return static_cast<std::uint64_t>(m_Day); }
    std::uint64_t Hours() const { return static_cast<std::uint64_t>(m_Hours); }
    std::uint64_t Minutes() const { return static_cast<std::uint64_t>(m_Minutes); }
    std::uint64_t Seconds() const { return static_cast<std::uint64_t>(m_Seconds); }
    // @}

private:
    void Normalise();

    std::int64_t m_Year = 0;
    std::int64_t m_Month = 0;  // zero-based
    std::int64_t m_Day = 1;
    std::int64_t m_Hours = 0;
    std::int64_t m_Minutes = 0;
    std::int64_t m_Seconds = 0;
    std::int64_t m_Tenths = 0;
};

// Fixed English names and date-time pattern texts offered with the value.
// Built when the library loads; nothing in the library formats with them.
// @{
ORVANE_CORE_EXPORT const std::array<GString, 12>& MonthNames();
ORVANE_CORE_EXPORT const std::array<GString, 8>& DayNames();  // Sunday first and last
ORVANE_CORE_EXPORT const std::array<GString, 32>& DateTimePatterns();
// @}

}  // namespace Orvane::Vendra
