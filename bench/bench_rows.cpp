#include "bench_rows.h"

#include <cstdio>

namespace Bench {

namespace {

// 2001-01-01 00:00:00 plus in_Seconds, by whole days and the time of day.
Stamp StampAfter(std::int64_t in_Seconds)
{
    std::int64_t days = in_Seconds / 86400;
    const int timeOfDay = static_cast<int>(in_Seconds % 86400);
    int year = 2001;
    auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    while (days >= (leap(year) ? 366 : 365)) {
        days -= leap(year) ? 366 : 365;
        ++year;
    }
    static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    for (;; ++month) {
        const int length = kMonthDays[month] + (month == 1 && leap(year) ? 1 : 0);
        if (days < length)
            break;
        days -= length;
    }
    return {year, month + 1, static_cast<int>(days) + 1, timeOfDay / 3600, timeOfDay / 60 % 60, timeOfDay % 60};
}

}  // namespace

Row MakeRow(std::int64_t in_Index)
{
    Row row;
    row.id = static_cast<std::int32_t>(in_Index);
    if (in_Index % 7 != 3) {
        std::string name = "name " + std::to_string(in_Index) + " ";
        name.resize(10 + in_Index % 31, 'x');
        row.name = std::move(name);
    }
    if (in_Index % 11 != 5)
        row.price = static_cast<double>(in_Index) * 0.25 + 0.125;
    if (in_Index % 13 != 7)
        row.stamp = StampAfter(in_Index * 37);
    if (in_Index % 17 != 9) {
        char code[16];
        std::snprintf(code, sizeof code, "C%07lld", static_cast<long long>(in_Index % 10000000));
        row.code = code;
    }
    return row;
}

}  // namespace Bench
