#include <gtest/gtest.h>

#include <cmath>

#include <orvane/platform/date_time.h>
#include <orvane/platform/decimal.h>
#include <orvane/platform/exceptions.h>

using namespace Orvane::Platform;

TEST(DecimalTest, FromDoubleKeepsFifteenSignificantDigits) {
    struct Case {
        double value;
        const char16_t* text;
    };
    const Case cases[] = {
        {12.34, u"12.34"},
        {0.1, u"0.1"},
        {1.0 / 3.0, u"0.333333333333333"},
        {-2.0 / 3.0, u"-0.666666666666667"},
        {100.0, u"100"},
        {0.0, u"0"},
        {-0.0, u"0"},
        {1e20, u"100000000000000000000"},
        {123456789012345678.0, u"123456789012346000"},
        {1.5e-20, u"0.000000000000000000015"},
        {1.25e-27, u"0.0000000000000000000000000012"},  // beyond scale 28: half to even
        {1.35e-27, u"0.0000000000000000000000000014"},
        {1e-30, u"0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::FromDouble(c.value).ToString(), c.text) << c.value;
}

TEST(DecimalTest, FromDoubleRefusesWhatDecimalCannotHold) {
    for (double bad : {1e29, -8e28, std::nan(""), double{INFINITY}})
        EXPECT_THROW(Decimal::FromDouble(bad), OverflowException) << bad;
    EXPECT_EQ(Decimal::FromDouble(7.9e28).ToString(), u"79000000000000000000000000000");
}

TEST(DecimalTest, ParseKeepsScaleAndRefusesInexactOrMalformedText) {
    EXPECT_EQ(Decimal::Parse("0.10")->ToString(), u"0.10");
    EXPECT_EQ(Decimal::Parse("-12.340")->ToString(), u"-12.340");
    EXPECT_EQ(Decimal::Parse("+.5")->ToString(), u"0.5");
    EXPECT_EQ(Decimal::Parse("79228162514264337593543950335")->ToString(), u"79228162514264337593543950335");
    for (const char* bad : {"", "-", ".", "1.2.3", "1e5", " 1", "1,5", "79228162514264337593543950336",
                            "0.00000000000000000000000000001"})
        EXPECT_FALSE(Decimal::Parse(bad).has_value()) << bad;
}

TEST(DecimalTest, ValueComparisonIgnoresScale) {
    EXPECT_EQ(*Decimal::Parse("0.10"), *Decimal::Parse("0.1"));
    EXPECT_EQ(*Decimal::Parse("-0.00"), Decimal(0));
    EXPECT_FALSE(*Decimal::Parse("0.1") == *Decimal::Parse("-0.1"));
    EXPECT_LT(*Decimal::Parse("-2"), *Decimal::Parse("-1.5"));
    EXPECT_LT(*Decimal::Parse("1.5"), *Decimal::Parse("10"));
    EXPECT_FALSE(*Decimal::Parse("2.0") < *Decimal::Parse("2"));
}

TEST(DecimalTest, IntegralChecksAndConversions) {
    EXPECT_EQ(Decimal::Parse("42.000")->ToInt32Exact(), 42);
    EXPECT_EQ(Decimal(INT32_MIN).ToInt32Exact(), INT32_MIN);
    EXPECT_EQ(Decimal(INT64_MIN).ToString(), u"-9223372036854775808");
    EXPECT_FALSE(Decimal::Parse("42.5")->IsIntegral());
    EXPECT_FALSE(Decimal::Parse("42.5")->ToInt32Exact());
    EXPECT_FALSE(Decimal(int64_t{INT32_MAX} + 1).ToInt32Exact());
    EXPECT_DOUBLE_EQ(Decimal::Parse("12.34")->ToDouble(), 12.34);
    EXPECT_EQ(Decimal::FromDoubleExact(0.1), Decimal::Parse("0.1"));
    // 17 significant digits do not survive the 15-digit conversion.
    EXPECT_FALSE(Decimal::FromDoubleExact(0.1 + 0.2).has_value());
}

TEST(DecimalTest, CoefficientsAcrossSixtyFourBitsCompareAndPrintExactly) {
    // 2^64 - 1, 2^64 and the largest coefficient: the halves of the stored
    // coefficient must carry into each other.
    const auto below = *Decimal::Parse("18446744073709551615");
    const auto at = *Decimal::Parse("18446744073709551616");
    const auto max = *Decimal::Parse("-7922816251426433759354395033.5");
    EXPECT_EQ(at.ToString(), u"18446744073709551616");
    EXPECT_EQ(max.ToString(), u"-7922816251426433759354395033.5");
    EXPECT_LT(below, at);
    EXPECT_FALSE(at == below);
    EXPECT_LT(max, below);
    EXPECT_EQ(*Decimal::Parse("18446744073709551616.000"), at);
    EXPECT_FALSE(at.ToInt64Exact().has_value());
}

TEST(DecimalTest, FromScaledIntegerIsExactOrNothing) {
    struct Case {
        int64_t integer;
        int exponent;
        const char16_t* text;  // null: nothing
    };
    const Case cases[] = {
        {INT64_MIN, -4, u"-922337203685477.5808"},
        {INT64_MAX, 0, u"9223372036854775807"},
        {-5, -1, u"-0.5"},
        {1, -28, u"0.0000000000000000000000000001"},
        {1, -29, nullptr},
        {INT64_MAX, 9, u"9223372036854775807000000000"},
        {INT64_MAX, 10, nullptr},  // 2^96 or more
        {0, 40, u"0"},
        {12, 0, u"12"},
    };
    for (const Case& c : cases) {
        const auto value = Decimal::FromScaledInteger(c.integer, c.exponent);
        ASSERT_EQ(value.has_value(), c.text != nullptr) << c.integer << "e" << c.exponent;
        if (value) {
            EXPECT_EQ(value->ToString(), c.text) << c.integer << "e" << c.exponent;
        }
    }
}

TEST(DateTimeTest, LargestPartsSurvive) {
    const DateTime last(9999, 12, 31, 23, 59, 59, 999);
    EXPECT_EQ(last.Year(), 9999);
    EXPECT_EQ(last.Month(), 12);
    EXPECT_EQ(last.Day(), 31);
    EXPECT_EQ(last.Hour(), 23);
    EXPECT_EQ(last.Minute(), 59);
    EXPECT_EQ(last.Second(), 59);
    EXPECT_EQ(last.Millisecond(), 999);
    EXPECT_EQ(last.ToString(), u"9999-12-31 23:59:59");
}

TEST(DateTimeTest, ValidatesTheCalendar) {
    const DateTime leap(2004, 2, 29, 13, 45, 7, 500);
    EXPECT_EQ(leap.ToString(), u"2004-02-29 13:45:07");
    EXPECT_EQ(leap.Millisecond(), 500);
    EXPECT_EQ(DateTime(1, 1, 1, 0, 0, 0).ToString(), u"0001-01-01 00:00:00");
    EXPECT_EQ(DateTime(2000, 2, 29, 23, 59, 59, 999).Day(), 29);

    struct Bad {
        int y, mo, d, h, mi, s, ms;
    };
    const Bad bad[] = {{2003, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0},   {0, 1, 1, 0, 0, 0, 0},
                       {10000, 1, 1, 0, 0, 0, 0}, {2004, 13, 1, 0, 0, 0, 0},   {2004, 4, 31, 0, 0, 0, 0},
                       {2004, 1, 0, 0, 0, 0, 0},  {2004, 1, 1, 24, 0, 0, 0},   {2004, 1, 1, 0, 60, 0, 0},
                       {2004, 1, 1, 0, 0, 60, 0}, {2004, 1, 1, 0, 0, 0, 1000}, {2004, 1, 1, 0, 0, -1, 0}};
    for (const auto& b : bad)
        EXPECT_THROW(DateTime(b.y, b.mo, b.d, b.h, b.mi, b.s, b.ms), ArgumentOutOfRangeException)
            << b.y << "-" << b.mo << "-" << b.d << " " << b.h << ":" << b.mi << ":" << b.s << "." << b.ms;

    EXPECT_LT(DateTime(2004, 2, 29, 13, 45, 7, 0), leap);
    EXPECT_LT(DateTime(2003, 12, 31, 23, 59, 59, 999), DateTime(2004, 1, 1, 0, 0, 0));
    EXPECT_EQ(leap, DateTime(2004, 2, 29, 13, 45, 7, 500));
}
