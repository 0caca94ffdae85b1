// Reading CSV field texts as values of a column type, and choosing a
// column's type from its values: the rules that decide what an import keeps.
#include "interchange/cell_text.h"
#include "interchange/csv_reader.h"
#include "interchange/column_type.h"
#include "interchange/number_text.h"
#include "interchange/type_inference.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <orvane/platform/decimal.h>

namespace Orvane::Interchange {
namespace {

namespace Platform = Orvane::Platform;
using Platform::Value;

ColumnType Type(const char* text) { return ParseColumnType(text).value(); }

Value Dec(const char* text) { return Value(*Platform::Decimal::Parse(text)); }

struct AcceptedCase {
    const char* type;
    const char* text;
    Value expected;
};

TEST(ReadCell, KeepsValuesThatFitExactly) {
    const AcceptedCase cases[] = {
        {"smallint", "-32768", Value(int16_t{-32768})},
        {"integer", "2147483647", Value(int32_t{2147483647})},
        {"integer", "+007", Value(int32_t{7})},
        {"string-table", "0", Value(uint32_t{0})},
        {"float", "1234567", Value(1234567.0f)},
        {"float", "1.500000000", Value(1.5f)},  // trailing zeros are not significant
        {"float", "3.4028235e+38", Value(FLT_MAX)},
        {"float", "1.1754944e-38", Value(FLT_MIN)},
        {"float", "1e-45", Value(std::numeric_limits<float>::denorm_min())},
        {"double", "-1.5E-06", Value(-1.5e-6)},
        {"double", "123456789012345", Value(123456789012345.0)},
        {"double", "0.30000000000000004", Value(0.1 + 0.2)},  // 17 digits, as an export writes them
        {"double", "1.7976931348623157e+308", Value(DBL_MAX)},
        {"double", "2.2250738585072014e-308", Value(DBL_MIN)},
        {"double", "2.3e-308", Value(2.3e-308)},
        {"double", "1e-320", Value(1e-320)},  // subnormal
        {"double", "5e-324", Value(std::numeric_limits<double>::denorm_min())},
        // A Decimal, exactly as written, exponent and all.
        {"decimal", "12.34", Dec("12.34")},
        {"decimal", "2.5E-3", Dec("0.0025")},
        {"decimal", "123456789012345", Dec("123456789012345")},
        {"bigint", "-9223372036854775808", Dec("-9223372036854775808")},
        {"numeric(18,4)", "-12345678901234.5678", Dec("-12345678901234.5678")},
        {"numeric(18,4)", "1.5", Dec("1.5")},
        {"timestamp", "2004-02-29", Value(Platform::DateTime(2004, 2, 29, 0, 0, 0))},
        {"timestamp", "2005-07-01T15:30", Value(Platform::DateTime(2005, 7, 1, 15, 30, 0))},
        {"timestamp", "2005-07-01 15:30:45.000", Value(Platform::DateTime(2005, 7, 1, 15, 30, 45))},
        // Fractions of a second to the ten-thousandth TIMESTAMP keeps.
        {"timestamp", "2004-02-29 13:45:07.5", Value(Platform::DateTime::WithTicks(2004, 2, 29, 13, 45, 7, 5000))},
        {"timestamp", "2004-02-29 13:45:07.12340", Value(Platform::DateTime::WithTicks(2004, 2, 29, 13, 45, 7, 1234))},
        {"date", "2024-02-29", Value(Platform::DateTime(2024, 2, 29, 0, 0, 0))},
        {"date", "2024-02-29 00:00:00", Value(Platform::DateTime(2024, 2, 29, 0, 0, 0))},
        {"time", "23:59:59.9999", Value(Platform::DateTime::WithTicks(1, 1, 1, 23, 59, 59, 9999))},
        {"time", "07:05", Value(Platform::DateTime(1, 1, 1, 7, 5, 0))},
        {"boolean", "true", Value(true)},
        {"boolean", "FALSE", Value(false)},
        {"varchar(3)", "d\xC3\xA9j", Value(u"d\u00e9j")},  // three Latin-1 characters
        {"char(4)", " a  ", Value(Platform::CharArray{u" a  "})},
        {"varchar(3) character set win1252", "\xE2\x82\xAC", Value(u"\u20ac")},  // the euro of code page 1252
        {"text", "long", Value(u"long")},
        // Unicode text of every plane, counted in characters.
        {"uvarchar(3)", "\xCA\xA4\xF0\x9F\x98\x80\xE4\xB8\xAD", Value(u"\u02a4\U0001F600\u4e2d")},
        {"uchar(1)", "\xF0\x90\x8D\x88", Value(Platform::CharArray{u"\U00010348"})},
        // An empty text is the empty text; a kind without an empty value
        // reads it as NULL.
        {"varchar(3)", "", Value(u"")},
        {"integer", "", Value()},
    };
    for (const AcceptedCase& c : cases) {
        EXPECT_EQ(ReadCell(c.text, false, Type(c.type)), c.expected) << c.type << " " << c.text;
    }
    // An unquoted empty field is NULL in every kind.
    for (const char* type : {"varchar(3)", "char(2)", "text", "integer", "boolean"}) {
        EXPECT_TRUE(ReadCell("", true, Type(type)).IsNull()) << type;
    }
}

struct RefusedCase {
    const char* type;
    const char* text;
    const char* reason;
};

TEST(ReadCell, RefusesValuesThatWouldChange) {
    const RefusedCase cases[] = {
        {"smallint", "32768", "outside the range of SMALLINT"},
        {"integer", "12.5", "not an integer"},
        {"integer", " 12", "not an integer"},
        {"string-table", "-1", "outside the range of a string-table column"},
        {"string-table", "2147483648", "outside the range"},
        {"float", "1.23456789", "more significant digits than FLOAT keeps: it would be stored as 1.2345679"},
        {"float", "1e39", "1e39 is outside the range of FLOAT (magnitudes from 1e-45 to 3.4028235e+38, and 0)"},
        {"float", "1e-46", "outside the range of FLOAT"},  // it would become 0
        {"double", "0.12345678901234567", "it would be stored as 0.12345678901234566"},
        {"double", "9007199254740993", "it would be stored as 9007199254740992"},
        {"double", "4.9e-324", "it would be stored as 5e-324"},  // a subnormal keeps fewer digits
        {"double", "1.797693134862316e308",
         "outside the range of DOUBLE PRECISION (magnitudes from 5e-324 to 1.7976931348623157e+308, and 0)"},
        {"double", "1e-400", "outside the range of DOUBLE PRECISION"},
        {"double", "-Infinity", "-Infinity cannot be stored: a save takes finite numbers only"},
        {"float", "NaN", "NaN cannot be stored"},
        {"double", "abc", "not a number"},
        // What a DECIMAL accepts it keeps: the number a Decimal holds and
        // the double it is stored as gives back, or the value it would be.
        {"decimal", "0.1234567890123456",
         "has more digits than DECIMAL keeps (15 significant digits): it would be stored as 0.1234567890123456"},
        {"decimal", "9.87654321e-25",
         "has more places after the point than a Decimal keeps (28): it would be stored as "},
        {"decimal", "1e29", "outside the range of DECIMAL"},
        {"numeric(18,2)", "12.345",
         "has more digits after the point than NUMERIC(18,2) keeps: it would be stored as 12.35"},
        {"numeric(18,2)", "1e17", "outside the range of NUMERIC(18,2)"},
        {"bigint", "9223372036854775808", "outside the range of BIGINT"},
        {"timestamp", "2005-02-29", "not a date and time"},
        {"timestamp", "2005-07-01 24:00:00", "not a date and time"},
        {"timestamp", "2005-07-01 15:30:45.12345", "finer than TIMESTAMP keeps"},
        {"date", "2005-07-01 15:30", "has a time of day, which DATE does not keep"},
        {"time", "24:00", "not a time of day"},
        {"boolean", "yes", "not a boolean (true or false)"},
        {"varchar(2)", "abc", "3 characters do not fit VARCHAR(2)"},
        {"varchar(10)", "\xE4\xB8\xAD", "U+4E2D cannot be stored"},
        {"varchar(3) character set win1252", "\xC2\x80",
         "a character that VARCHAR(3) CHARACTER SET WIN1252 cannot keep"},
        {"utext(2)", "\xCA\xA4\xF0\x9F\x98\x80x", "3 characters do not fit VARCHAR(2) CHARACTER SET UTF8"},
        {"uchar(1)", "ab", "2 characters do not fit CHAR(1) CHARACTER SET UTF8"},
        {"uvarchar(10)", "a\xC3", "not valid UTF-8"},
        {"varchar(10)", "\xED\xA0\x80", "not valid UTF-8"},  // a surrogate's own bytes
    };
    for (const RefusedCase& c : cases) {
        try {
            ReadCell(c.text, false, Type(c.type));
            ADD_FAILURE() << c.type << " accepted " << c.text;
        } catch (const CellProblem& problem) {
            EXPECT_NE(std::string(problem.what()).find(c.reason), std::string::npos) << problem.what();
        }
    }
    // A NUL would end the text where the database reads it.
    EXPECT_THROW(ReadCell(std::string_view("a\0b", 3), false, Type("varchar(10)")), CellProblem);
    EXPECT_THROW(ReadCell(std::string_view("a\0b", 3), false, Type("uvarchar(10)")), CellProblem);
}

// The value of each kind as the tool writes it reads back as the same value.
TEST(WriteCell, EachKindWritesWhatItReadsBack) {
    const AcceptedCase cases[] = {
        {"timestamp", "2004-02-29 13:45:07.5", Value(Platform::DateTime::WithTicks(2004, 2, 29, 13, 45, 7, 5000))},
        {"timestamp", "2004-02-29 00:00:00", Value(Platform::DateTime(2004, 2, 29, 0, 0, 0))},
        {"date", "2004-02-29", Value(Platform::DateTime(2004, 2, 29, 0, 0, 0))},
        {"time", "13:45:07.0001", Value(Platform::DateTime::WithTicks(1, 1, 1, 13, 45, 7, 1))},
        {"boolean", "true", Value(true)},
        {"numeric(18,4)", "12.3400", Dec("12.3400")},
        {"double", "0.1", Value(0.1)},
        {"varchar(5)", "", Value(u"")},
    };
    for (const AcceptedCase& c : cases) {
        const GridCell cell = WriteCell(c.expected, Type(c.type), NumberStyle::Exact);
        EXPECT_EQ(cell.text, c.text) << c.type;
        EXPECT_FALSE(cell.isNull);
        EXPECT_EQ(ReadCell(cell.text, false, Type(c.type)), c.expected) << c.type;
    }
    EXPECT_TRUE(WriteCell(Value(true), Type("boolean"), NumberStyle::Readable).isBoolean);
    EXPECT_TRUE(WriteCell(Value(), Type("varchar(5)"), NumberStyle::Exact).isNull);
}

TEST(ParseColumnType, ReadsTheTypeWordsAndRefusesBadLengths) {
    const auto unicode = [](ColumnKind kind, int length) {
        ColumnType type{kind, length};
        type.charSet = 4;
        return type;
    };
    EXPECT_EQ(ParseColumnType("VarChar(40)"), (ColumnType{ColumnKind::varying_text, 40}));
    EXPECT_EQ(ParseColumnType("double precision"), (ColumnType{ColumnKind::double_precision}));
    EXPECT_EQ(ParseColumnType("int"), (ColumnType{ColumnKind::integer}));
    EXPECT_EQ(ParseColumnType("UVarChar(8191)"), unicode(ColumnKind::varying_text, 8191));
    EXPECT_EQ(ParseColumnType("utext(40)"), unicode(ColumnKind::varying_text, 40));
    EXPECT_EQ(ParseColumnType("uchar(2)"), unicode(ColumnKind::fixed_text, 2));
    EXPECT_EQ(ParseColumnType("utext"), unicode(ColumnKind::text_blob, 0));
    // Every kind that loads has a word.
    for (const auto& [word, kind] :
         {std::pair{"smallint", ColumnKind::smallint}, std::pair{"bigint", ColumnKind::bigint},
          std::pair{"float", ColumnKind::floating}, std::pair{"date", ColumnKind::date},
          std::pair{"time", ColumnKind::time}, std::pair{"timestamp", ColumnKind::timestamp},
          std::pair{"boolean", ColumnKind::boolean}, std::pair{"text", ColumnKind::text_blob},
          std::pair{"decimal", ColumnKind::decimal}, std::pair{"string-table", ColumnKind::string_table},
          std::pair{"numeric(18,2)", ColumnKind::bigint}, std::pair{"char(1)", ColumnKind::fixed_text}}) {
        const auto type = ParseColumnType(word);
        ASSERT_TRUE(type.has_value()) << word;
        EXPECT_EQ(type->kind, kind) << word;
        // What TypeText writes reads back as the same type.
        EXPECT_EQ(ParseColumnType(TypeText(*type)), type) << word;
    }
    for (const char* bad : {"varchar", "varchar(0)", "varchar(32766)", "char(x)", "char(1", "blob", "",
                            "uvarchar(8192)", "uchar(0)", "numeric(9,2)", "numeric(19,2)", "blob sub_type 0"}) {
        EXPECT_FALSE(ParseColumnType(bad).has_value()) << bad;
    }
    EXPECT_EQ(TypeText(*ParseColumnType("char(10)")), "CHAR(10)");
    EXPECT_EQ(TypeText(*ParseColumnType("utext(10)")), "VARCHAR(10) CHARACTER SET UTF8");
    EXPECT_EQ(ParseColumnType("char(3) character set utf8"), unicode(ColumnKind::fixed_text, 3));
    EXPECT_EQ(ParseColumnType("VARCHAR(8191) CHARACTER SET UTF8"), unicode(ColumnKind::varying_text, 8191));
    EXPECT_FALSE(ParseColumnType("VARCHAR(8192) CHARACTER SET UTF8").has_value());
    EXPECT_FALSE(ParseColumnType("INTEGER CHARACTER SET UTF8").has_value());
}

CsvFile OneColumn(std::initializer_list<const char*> values) {
    CsvFile csv{{"A"}, {}};
    for (const char* value : values) {
        // "<null>" stands for an unquoted empty field.
        const bool null = std::strcmp(value, "<null>") == 0;
        csv.rows.push_back({csv.rows.size() + 2, {null ? "" : value}, {null}});
    }
    return csv;
}

TEST(InferColumnType, ChoosesTheNarrowestTypeThatKeepsEveryText) {
    struct Case {
        std::initializer_list<const char*> values;
        ColumnType expected;
    };
    const ColumnType varchar17{ColumnKind::varying_text, 17};
    ColumnType unicode4{ColumnKind::varying_text, 4};
    unicode4.charSet = 4;
    ColumnType unicode2{ColumnKind::varying_text, 2};
    unicode2.charSet = 4;
    const Case cases[] = {
        {{"1", "-20", "<null>"}, {ColumnKind::integer}},
        {{"1", "2.5"}, {ColumnKind::double_precision}},
        {{"3000000000"}, {ColumnKind::double_precision}},  // beyond INTEGER, exact as a double
        {{"1e308", "2.5E-3", "1", "-0"}, {ColumnKind::double_precision}},
        // What an export writes for doubles: up to 17 digits, subnormals.
        {{"0.3333333333333333", "1.7976931348623157e+308", "5e-324", "9007199254740992"},
         {ColumnKind::double_precision}},
        {{"12345678901234567"}, varchar17},  // a double keeps it as 12345678901234568
        {{"1e400"}, {ColumnKind::varying_text, 5}},
        {{"+1.5", "2"}, {ColumnKind::varying_text, 4}},  // the plus sign would be lost
        {{"NaN", "Infinity"}, {ColumnKind::varying_text, 8}},
        {{"007", "12"}, {ColumnKind::varying_text, 3}},  // leading zeros would be lost
        {{"true", "FALSE", "<null>"}, {ColumnKind::boolean}},
        {{"true", "yes"}, {ColumnKind::varying_text, 4}},
        {{"2024-03-01", "2024-02-29"}, {ColumnKind::date}},
        {{"2024-03-01", "2024-03-01 12:00:13"}, {ColumnKind::timestamp}},
        {{"2024-03-01 12:00:13.5"}, {ColumnKind::timestamp}},
        {{"2024-03-01 12:00:13.12345"}, {ColumnKind::varying_text, 25}},
        {{"1", "x"}, {ColumnKind::varying_text, 1}},
        {{"<null>", "<null>"}, {ColumnKind::varying_text, 1}},
        // An empty text is text: a number column would read it as NULL.
        {{"1", ""}, {ColumnKind::varying_text, 1}},
        {{"\xC3\xA9t\xC3\xA9"}, {ColumnKind::varying_text, 3}},  // counted in characters, not bytes
        {{"\xC3\xBF", "abcd"}, {ColumnKind::varying_text, 4}},   // U+00FF is the last of Latin-1
        // A character beyond Latin-1 in any field makes the column Unicode.
        {{"abcd", "\xC4\x80"}, unicode4},
        {{"\xF0\x9F\x98\x80\xF0\x9F\x98\x80"}, unicode2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InferColumnType(OneColumn(c.values), 0), c.expected) << *c.values.begin();
    }
}

template <typename T>
bool SameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Reads the shortest text of every finite value of `bits` patterns back:
// the text layer of an export and the import that reads it.
template <typename T, typename Bits>
void ExpectShortestTextsReadBack(int count) {
    std::mt19937_64 random(20240601);
    for (int i = 0; i < count; ++i) {
        const auto bits = static_cast<Bits>(random());
        T value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = ShortestText(value);
        const auto read = ReadFloating<T>(text);
        ASSERT_TRUE(read.has_value()) << text;
        ASSERT_EQ(read->fit, FloatingFit::Kept) << text;
        ASSERT_TRUE(SameBits(read->value, value)) << text;
    }
}

TEST(CellNumbers, TheShortestTextOfEveryValueReadsBackAsTheSameBits) {
    const struct {
        double value;
        const char* text;
    } doubles[] = {
        {1.0 / 3, "0.3333333333333333"},
        {9007199254740992.0, "9007199254740992"},  // 2^53
        {DBL_MAX, "1.7976931348623157e+308"},
        {DBL_MIN, "2.2250738585072014e-308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : doubles) {
        EXPECT_EQ(ShortestText(c.value), c.text);
    }
    const struct {
        float value;
        const char* text;
    } floats[] = {
        {1.0f / 3, "0.33333334"},
        {FLT_MAX, "3.4028235e+38"},
        {FLT_MIN, "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const auto& c : floats) {
        EXPECT_EQ(ShortestText(c.value), c.text);
    }
    ExpectShortestTextsReadBack<double, std::uint64_t>(200000);
    ExpectShortestTextsReadBack<float, std::uint32_t>(200000);
}

TEST(CellNumbers, EverySpellingOfANumberIsKeptAndASignedZeroKeepsItsSign) {
    for (const char* text : {"0.0025", "2.5E-3", "25e-4", "0.25e-2", "000.0025", ".0025", "+2.5e-03", "2.50000e-3"}) {
        const auto read = ReadFloating<double>(text);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(read->fit, FloatingFit::Kept) << text;
        EXPECT_EQ(read->value, 0.0025) << text;
    }
    for (const char* text : {"-0", "-0.000", "-0e5"}) {
        const auto read = ReadFloating<float>(text);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(read->fit, FloatingFit::Kept) << text;
        EXPECT_TRUE(SameBits(read->value, -0.0f)) << text;
    }
    for (const char* text : {"", "-", "1e", "0x10", "inf", "1,5", "1.5 "}) {
        EXPECT_FALSE(ReadFloating<double>(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace Orvane::Interchange
