#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "german_locale.h"
#include <orvane/platform/decimal.h>
#include <orvane/platform/exceptions.h>
#include <orvane/platform/value.h>
#include "temp_dir.h"

namespace Platform = Orvane::Platform;

using namespace Orvane::Platform;

TEST(ValueTest, DefaultText) {
    struct Case {
        Value value;
        const char16_t* text;
    };
    const Case cases[] = {
        {DBNull{}, u""},
        {String(u"ABC   "), u"ABC   "},
        {CharArray{u"xy"}, u"xy"},
        {int16_t{-32768}, u"-32768"},
        {int32_t{-17}, u"-17"},
        {uint32_t{4294967295u}, u"4294967295"},
        {true, u"True"},
        {false, u"False"},
        {DateTime(2004, 2, 29, 13, 5, 7, 500), u"2004-02-29 13:05:07"},
        {*Decimal::Parse("0.10"), u"0.10"},
        {Decimal::FromDouble(12.34), u"12.34"},
        // Single: up to 7 significant digits
        {1.5f, u"1.5"},
        {0.1f, u"0.1"},
        {3.14159274f, u"3.141593"},
        {1234567.0f, u"1234567"},
        {12345678.0f, u"1.234568E+07"},
        {-1e-5f, u"-1E-05"},
        {0.0001f, u"0.0001"},
        {std::numeric_limits<float>::max(), u"3.402823E+38"},
        // Double: up to 15 significant digits
        {0.1 + 0.2, u"0.3"},
        {1.0 / 3.0, u"0.333333333333333"},
        {123456789012345.0, u"123456789012345"},
        {1e15, u"1E+15"},
        {1234567890123456.0, u"1.23456789012346E+15"},
        {1.5e-6, u"1.5E-06"},
        {0.000123, u"0.000123"},
        {1e-5, u"1E-05"},
        {-2.5, u"-2.5"},
        {1e100, u"1E+100"},
        {5e-324, u"4.94065645841247E-324"},
        {-0.0, u"0"},
        {std::nan(""), u"NaN"},
        {-INFINITY, u"-Infinity"},
        {100.0, u"100"},
        {9.9999999999999999e14, u"1E+15"},  // rounding carries into a new digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.ToString(), c.text)
            << "expected " << ToUtf8(c.text) << ", got " << ToUtf8(c.value.ToString());
}

TEST(ValueTest, KindsAndTypedAccess) {
    EXPECT_TRUE(Value().IsNull());
    EXPECT_EQ(Value().Kind(), DataType::Object);
    EXPECT_EQ(Value(u"x").Kind(), DataType::String);
    EXPECT_EQ(Value(CharArray{u"x"}).Kind(), DataType::CharArray);
    EXPECT_EQ(Value(int16_t{1}).Kind(), DataType::Int16);
    EXPECT_EQ(Value(1).Kind(), DataType::Int32);
    EXPECT_EQ(Value(1u).Kind(), DataType::UInt32);
    EXPECT_EQ(Value(1.0f).Kind(), DataType::Single);
    EXPECT_EQ(Value(1.0).Kind(), DataType::Double);
    EXPECT_EQ(Value(Decimal(1)).Kind(), DataType::Decimal);
    EXPECT_EQ(Value(DateTime()).Kind(), DataType::DateTime);
    EXPECT_EQ(Value(true).Kind(), DataType::Boolean);

    EXPECT_EQ(Value(7).AsInt32(), 7);
    EXPECT_EQ(Value(u"t").AsString(), u"t");
    EXPECT_THROW(Value(7).AsUInt32(), InvalidCastException);
    EXPECT_THROW(Value(u"t").AsCharArray(), InvalidCastException);
    EXPECT_THROW(Value().AsString(), InvalidCastException);

    // A value equals only a value of the same kind.
    EXPECT_EQ(Value(u"a"), Value(String(u"a")));
    EXPECT_NE(Value(u"a"), Value(CharArray{u"a"}));
    EXPECT_NE(Value(1), Value(int16_t{1}));
    EXPECT_EQ(Value(*Decimal::Parse("1.0")), Value(Decimal(1)));
}

TEST(DataTypeTest, PlatformNames) {
    const std::pair<DataType, const char16_t*> names[] = {
        {DataType::Object, u"System.Object"},    {DataType::String, u"System.String"},
        {DataType::CharArray, u"System.Char[]"}, {DataType::Int16, u"System.Int16"},
        {DataType::Int32, u"System.Int32"},      {DataType::UInt32, u"System.UInt32"},
        {DataType::Single, u"System.Single"},    {DataType::Double, u"System.Double"},
        {DataType::Decimal, u"System.Decimal"},  {DataType::DateTime, u"System.DateTime"},
        {DataType::Boolean, u"System.Boolean"},
    };
    for (const auto& [type, name] : names)
        EXPECT_EQ(DataTypeName(type), name);
}

// Numbers are written and read the same way whatever the process's locale:
// a host running under a locale with a decimal comma must not change what
// reaches the database.
TEST(ValueTest, NumberTextsDoNotDependOnTheLocale) {
    TestSupport::ScopedTempDir dir;
    const auto locales = TestSupport::CompileGermanLocale(dir.path());
    if (!locales)
        GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 here (the locales package's sources are missing)";
    ::setenv("LOCPATH", locales->c_str(), 1);
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    const Platform::String general = Platform::FormatGeneral(-0.25, 15);
    const Platform::String large = Platform::FormatGeneral(1.5e20, 7);
    const Platform::String fromDouble = Platform::Decimal::FromDouble(1234.5).ToString();
    const double toDouble = Platform::Decimal::Parse("0.125")->ToDouble();
    std::setlocale(LC_NUMERIC, previous.c_str());
    ::unsetenv("LOCPATH");
    EXPECT_EQ(general, u"-0.25");
    EXPECT_EQ(large, u"1.5E+20");
    EXPECT_EQ(fromDouble, u"1234.5");
    EXPECT_EQ(toDouble, 0.125);
}
