// The calendar value of a fetched timestamp, read straight from the engine's day number and time of day.
#include "db/row_reader.h"

#include <cstring>

namespace Orvane::DB {

namespace {

// Day 0 of the engine's day numbers, 1858-11-17, counted from 1970-01-01.
constexpr std::int64_t kEngineEpochFromUnix = -40587;
constexpr std::uint32_t kUnitsPerDay = 24u * 60 * 60 * 10000;
// 0001-01-01 and 9999-12-31 as days since 0000-03-01.
constexpr std::int64_t kFirstDayOfYear1 = 306;
constexpr std::int64_t kLastDayOfYear9999 = 3652364;

}  // namespace

bool DateOfDayNumber(std::int32_t in_Day, int& out_Year, int& out_Month, int& out_Day) {
    // The proleptic Gregorian date of a day count from 0000-03-01, in
    // 400-year eras, so that the leap day ends each year. Days before year 1
    // are refused first, so that every count below is positive.
    const std::int64_t fromMarch = std::int64_t{in_Day} + kEngineEpochFromUnix + 719468;
    if (fromMarch < kFirstDayOfYear1 || fromMarch > kLastDayOfYear9999) {
        return false;
    }
    const auto z = static_cast<std::uint32_t>(fromMarch);
    const std::uint32_t era = z / 146097;
    const std::uint32_t dayOfEra = z - era * 146097;
    const std::uint32_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::uint32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::uint32_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::uint32_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    out_Year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    out_Month = static_cast<int>(month);
    out_Day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    return true;
}

bool DateTimeOfTimestamp(const GField& in_Field, int (&out_Parts)[6], int& out_TenThousandths) {
    if (in_Field.m_Data == nullptr || in_Field.m_Length != 8) {
        return false;
    }
    std::int32_t day = 0;
    std::uint32_t time = 0;
    std::memcpy(&day, in_Field.m_Data, sizeof day);
    std::memcpy(&time, in_Field.m_Data + 4, sizeof time);
    if (time >= kUnitsPerDay || !DateOfDayNumber(day, out_Parts[0], out_Parts[1], out_Parts[2])) {
        return false;
    }
    const std::uint32_t seconds = time / 10000;
    out_Parts[3] = static_cast<int>(seconds / 3600);
    out_Parts[4] = static_cast<int>(seconds / 60 % 60);
    out_Parts[5] = static_cast<int>(seconds % 60);
    out_TenThousandths = static_cast<int>(time % 10000);
    return true;
}

}  // namespace Orvane::DB
