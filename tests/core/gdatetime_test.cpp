#include <orvane/core/gdatetime.h>

#include <gtest/gtest.h>

namespace {

using Orvane::Vendra::GDateTime;

struct Fields {
    std::int64_t year;
    std::uint64_t month, day, hours, minutes, seconds;
};

void ExpectFields(const GDateTime& in_Value, const Fields& in_Expected) {
    EXPECT_EQ(in_Value.Year(), in_Expected.year);
    EXPECT_EQ(in_Value.Month(), in_Expected.month);
    EXPECT_EQ(in_Value.Day(), in_Expected.day);
    EXPECT_EQ(in_Value.Hours(), in_Expected.hours);
    EXPECT_EQ(in_Value.Minutes(), in_Expected.minutes);
    EXPECT_EQ(in_Value.Seconds(), in_Expected.seconds);
}

// The packed value of the given (one-based) calendar fields.
std::int64_t Pack(std::int64_t y, std::int64_t mo, std::int64_t d, std::int64_t h, std::int64_t mi, std::int64_t s,
                  std::int64_t t) {
    return ((((((y * 12 + (mo - 1)) * 31 + (d - 1)) * 24 + h) * 60 + mi) * 60 + s) * 10) + t;
}

struct PackedCase {
    const char* name;
    std::int64_t packed;
    Fields fields;
    std::int64_t value;  // Value() after normalisation
};

class PackedValueTest : public testing::TestWithParam<PackedCase> {};

TEST_P(PackedValueTest, DecomposesAndNormalises) {
    const PackedCase& c = GetParam();
    const GDateTime value(c.packed);
    ExpectFields(value, c.fields);
    EXPECT_EQ(value.Value(), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackedValueTest,
    testing::Values(
        PackedCase{"Zero", 0, {0, 1, 1, 0, 0, 0}, 0},
        PackedCase{"LeapDay", 644153103300, {2004, 2, 29, 13, 45, 30}, 644153103300},
        PackedCase{"LeapDayTenths", 644153103307, {2004, 2, 29, 13, 45, 30}, 644153103307},
        PackedCase{
            "EmptySlotRollsOver", Pack(2003, 2, 29, 0, 0, 0, 0), {2003, 3, 1, 0, 0, 0}, Pack(2003, 3, 1, 0, 0, 0, 0)},
        PackedCase{"MinusOne", -1, {-1, 12, 31, 23, 59, 59}, Pack(-1, 12, 31, 23, 59, 59, 9)},
        PackedCase{"MinusTen", -10, {-1, 12, 31, 23, 59, 59}, Pack(-1, 12, 31, 23, 59, 59, 0)},
        PackedCase{"January", Pack(2024, 1, 15, 0, 0, 0, 0), {2024, 1, 15, 0, 0, 0}, Pack(2024, 1, 15, 0, 0, 0, 0)},
        PackedCase{"LastTenthBeforeMarch", 644153471999, {2004, 2, 29, 23, 59, 59}, 644153471999}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GDateTimeTest, SlotGapBetweenMonthsIsEmpty) {
    EXPECT_EQ(Pack(2004, 3, 1, 0, 0, 0, 0) - Pack(2004, 2, 29, 23, 59, 59, 9), 1728001);
}

std::tm Record(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
}

struct RecordCase {
    const char* name;
    std::tm record;
    std::int16_t tenths;
    Fields fields;
    std::int64_t tenthsAfter;
};

class RecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordTest, NormalisesToARealDate) {
    const RecordCase& c = GetParam();
    const GDateTime value(c.record, c.tenths);
    ExpectFields(value, c.fields);
    const Fields& f = c.fields;
    EXPECT_EQ(value.Value(), Pack(f.year, static_cast<std::int64_t>(f.month), static_cast<std::int64_t>(f.day),
                                  static_cast<std::int64_t>(f.hours), static_cast<std::int64_t>(f.minutes),
                                  static_cast<std::int64_t>(f.seconds), c.tenthsAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordTest,
    testing::Values(RecordCase{"LeapCentury", Record(2000, 2, 29), 0, {2000, 2, 29, 0, 0, 0}, 0},
                    RecordCase{"NonLeapCentury", Record(1900, 2, 29), 0, {1900, 3, 1, 0, 0, 0}, 0},
                    RecordCase{"February31", Record(2003, 2, 31), 0, {2003, 3, 3, 0, 0, 0}, 0},
                    RecordCase{"Hour24EndsTheYear", Record(2004, 12, 31, 24), 0, {2005, 1, 1, 0, 0, 0}, 0},
                    RecordCase{"NegativeTenths", Record(2004, 5, 5, 10, 0, 30), -10, {2004, 5, 5, 10, 0, 29}, 0},
                    RecordCase{"NegativeSeconds", Record(2004, 5, 5, 10, 30, -60), 3, {2004, 5, 5, 10, 29, 0}, 3},
                    RecordCase{"DayZeroLeap", Record(2004, 3, 0), 0, {2004, 2, 29, 0, 0, 0}, 0},
                    RecordCase{"DayZeroJanuary", Record(2004, 1, 0), 0, {2003, 12, 31, 0, 0, 0}, 0},
                    RecordCase{"MonthCarries", Record(2004, 14, 1), 0, {2005, 2, 1, 0, 0, 0}, 0},
                    RecordCase{"DayCountBelowCycle", Record(2000, 1, 146097), 0, {2399, 12, 31, 0, 0, 0}, 0},
                    RecordCase{"HugeDayCount", Record(2000, 1, 146097 + 1), 0, {2400, 1, 1, 0, 0, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GDateTimeTest, NormalisingIsIdempotent) {
    for (std::int64_t packed : {std::int64_t{-123456789}, std::int64_t{644153103300}, Pack(2003, 2, 30, 25, 0, 0, 0)}) {
        const GDateTime once(packed);
        const GDateTime twice(once.Value());
        EXPECT_EQ(twice.Value(), once.Value());
    }
}

TEST(GDateTimeTest, NameAndPatternTables) {
    const auto& months = Orvane::Vendra::MonthNames();
    EXPECT_EQ(months.front(), Orvane::Vendra::GString("January"));
    EXPECT_EQ(months.back(), Orvane::Vendra::GString("December"));

    const auto& days = Orvane::Vendra::DayNames();
    ASSERT_EQ(days.size(), 8u);
    EXPECT_EQ(days.front(), Orvane::Vendra::GString("Sunday"));
    EXPECT_EQ(days.back(), Orvane::Vendra::GString("Sunday"));
    EXPECT_EQ(days[6], Orvane::Vendra::GString("Saturday"));

    const auto& patterns = Orvane::Vendra::DateTimePatterns();
    EXPECT_EQ(patterns[0], Orvane::Vendra::GString("hh:mm:ss"));
    EXPECT_EQ(patterns[19], Orvane::Vendra::GString("MMMM DD, YYYY, hh:mm"));
    EXPECT_EQ(patterns[31], Orvane::Vendra::GString("DD d, hh:mm:ss.t"));
    EXPECT_EQ(patterns[0], patterns[26]);
    EXPECT_EQ(patterns[1], patterns[27]);
}

}  // namespace
