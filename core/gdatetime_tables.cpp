// The fixed English month names, day names and date-time patterns that come with GDateTime, built when the library
// loads.
#include <orvane/core/gdatetime.h>

namespace Orvane::Vendra {

namespace {

const std::array<GString, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

const std::array<GString, 8> kDayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday",
};

const std::array<GString, 32> kDateTimePatterns = {
    "hh:mm:ss",
    "hh:mm:ss.t",
    "YY/MM/DD",
    "YYYY/MM/DD",
    "DD/MM/YY",
    "DD/MM/YYYY",
    "MM/DD/YY",
    "MM/DD/YYYY",
    "YY/MM/DD hh:mm:ss",
    "YYYY/MM/DD hh:mm:ss",
    "DD/MM/YY hh:mm:ss",
    "DD/MM/YYYY hh:mm:ss",
    "MM/DD/YY hh:mm:ss",
    "MM/DD/YYYY hh:mm:ss",
    "YY/MM/DD hh:mm:ss.t",
    "YYYY/MM/DD hh:mm:ss.t",
    "DD/MM/YY hh:mm:ss.t",
    "DD/MM/YYYY hh:mm:ss.t",
    "MM/DD/YY hh:mm:ss.t",
    "MMMM DD, YYYY, hh:mm",
    "DD",
    "hh",
    "mm",
    "ss",
    "t",
    "hh:mm",
    "hh:mm:ss",
    "hh:mm:ss.t",
    "DD d, hh",
    "DD d, hh:mm",
    "DD d, hh:mm:ss",
    "DD d, hh:mm:ss.t",
};

}  // namespace

const std::array<GString, 12>& MonthNames() { return kMonthNames; }
const std::array<GString, 8>& DayNames() { return kDayNames; }
const std::array<GString, 32>& DateTimePatterns() { return kDateTimePatterns; }

}  // namespace Orvane::Vendra
