// The calendar value of a fetched timestamp, read straight from the engine's day number and time of day.
#include <orvane/db/row_reader.h>

#include <cstring>

namespace Orvane::DB {

namespace {

// Day 0 of the engine's day numbers, 1858-11-17, counted from 1970-01-01.
constexpr std::int64_t kEngineEpochFromUnix = -40587;
constexpr std::uint32_t kUnitsPerDay = 24u * 60 * 60 * 10000;

}  // namespace

bool DateTimeOfTimestamp(const GField& in_Field, int (&out_Parts)[6], int& out_TenThousandths) {
    if (in_Field.m_Data == nullptr || in_Field.m_Length != 8) {
        return false;
    }
    std::int32_t day = 0;
    std::uint32_t time = 0;
    std::memcpy(&day, in_Field.m_Data, sizeof day);
    std::memcpy(&time, in_Field.m_Data + 4, sizeof time);
    if (time >= kUnitsPerDay) {
        return false;
    }
    // The proleptic Gregorian date of a day count from 1970-01-01, counted
    // in 400-year eras from 0000-03-01 so that the leap day ends each year.
    const std::int64_t z = std::int64_t{day} + kEngineEpochFromUnix + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::int64_t dayOfMonth = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    if (year < 1 || year > 9999) {
        return false;
    }
    const std::uint32_t seconds = time / 10000;
    out_Parts[0] = static_cast<int>(year);
    out_Parts[1] = static_cast<int>(month);
    out_Parts[2] = static_cast<int>(dayOfMonth);
    out_Parts[3] = static_cast<int>(seconds / 3600);
    out_Parts[4] = static_cast<int>(seconds / 60 % 60);
    out_Parts[5] = static_cast<int>(seconds % 60);
    out_TenThousandths = static_cast<int>(time % 10000);
    return true;
}

}  // namespace Orvane::DB
