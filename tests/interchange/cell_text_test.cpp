// Reading CSV field texts as values of a column type, and choosing a
// column's type from its values: the rules that decide what an import keeps.
#include "interchange/cell_text.h"
#include "interchange/column_type.h"
#include "interchange/number_text.h"
#include "interchange/type_inference.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace Orvane::Interchange {
namespace {

ColumnType Type(const char* text) { return ParseColumnType(text).value(); }

struct AcceptedCase {
    const char* type;
    const char* text;
    CellValue expected;
};

TEST(ReadCell, KeepsValuesThatFitExactly) {
    const AcceptedCase cases[] = {
        {"smallint", "-32768", std::int64_t{-32768}},
        {"integer", "2147483647", std::int64_t{2147483647}},
        {"integer", "+007", std::int64_t{7}},
        {"string-table", "0", std::int64_t{0}},
        {"float", "1234567", 1234567.0f},
        {"float", "1.500000000", 1.5f},  // trailing zeros are not significant
        {"float", "3.4028235e+38", FLT_MAX},
        {"float", "1.1754944e-38", FLT_MIN},
        {"float", "1e-45", std::numeric_limits<float>::denorm_min()},
        {"double", "-1.5E-06", -1.5e-6},
        {"double", "123456789012345", 123456789012345.0},
        {"double", "0.30000000000000004", 0.1 + 0.2},  // 17 digits, as an export writes them
        {"double", "1.7976931348623157e+308", DBL_MAX},
        {"double", "2.2250738585072014e-308", DBL_MIN},
        {"double", "2.3e-308", 2.3e-308},
        {"double", "1e-320", 1e-320},  // subnormal
        {"double", "5e-324", std::numeric_limits<double>::denorm_min()},
        {"decimal", "12.34", 12.34},
        {"timestamp", "2004-02-29", Timestamp{2004, 2, 29, 0, 0, 0}},
        {"timestamp", "2005-07-01T15:30", Timestamp{2005, 7, 1, 15, 30, 0}},
        {"timestamp", "2005-07-01 15:30:45.000", Timestamp{2005, 7, 1, 15, 30, 45}},
        {"varchar(3)", "d\xC3\xA9j", std::string("d\xC3\xA9j")},  // three Latin-1 characters
        {"char(4)", " a  ", std::string(" a  ")},
        // Unicode text of every plane, counted in characters.
        {"uvarchar(3)", "\xCA\xA4\xF0\x9F\x98\x80\xE4\xB8\xAD", std::string("\xCA\xA4\xF0\x9F\x98\x80\xE4\xB8\xAD")},
        {"uchar(1)", "\xF0\x90\x8D\x88", std::string("\xF0\x90\x8D\x88")},
        {"integer", "", std::monostate{}},
    };
    for (const AcceptedCase& c : cases) {
        EXPECT_EQ(ReadCell(c.text, Type(c.type)), c.expected) << c.type << " " << c.text;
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
        {"decimal", "0.1234567890123456", "16 significant digits; DECIMAL keeps 15"},
        {"decimal", "1e29", "outside the range of DECIMAL (magnitudes from 1e-28 to 7.9e+28)"},
        {"timestamp", "2005-02-29", "not a date and time"},
        {"timestamp", "2005-07-01 24:00:00", "not a date and time"},
        {"timestamp", "2005-07-01 15:30:45.250", "fraction of a second"},
        {"varchar(2)", "abc", "3 characters do not fit VARCHAR(2)"},
        {"varchar(10)", "\xE4\xB8\xAD", "U+4E2D cannot be stored"},
        {"utext(2)", "\xCA\xA4\xF0\x9F\x98\x80x", "3 characters do not fit VARCHAR(2) CHARACTER SET UTF8"},
        {"uchar(1)", "ab", "2 characters do not fit CHAR(1) CHARACTER SET UTF8"},
        {"uvarchar(10)", "a\xC3", "not valid UTF-8"},
        {"varchar(10)", "\xED\xA0\x80", "not valid UTF-8"},  // a surrogate's own bytes
    };
    for (const RefusedCase& c : cases) {
        try {
            ReadCell(c.text, Type(c.type));
            ADD_FAILURE() << c.type << " accepted " << c.text;
        } catch (const CellProblem& problem) {
            EXPECT_NE(std::string(problem.what()).find(c.reason), std::string::npos) << problem.what();
        }
    }
    // A NUL would end the text where the database reads it.
    EXPECT_THROW(ReadCell(std::string_view("a\0b", 3), Type("varchar(10)")), CellProblem);
    EXPECT_THROW(ReadCell(std::string_view("a\0b", 3), Type("uvarchar(10)")), CellProblem);
}

TEST(ParseColumnType, ReadsTheTypeWordsAndRefusesBadLengths) {
    EXPECT_EQ(ParseColumnType("VarChar(40)"), (ColumnType{ColumnKind::Varchar, 40}));
    EXPECT_EQ(ParseColumnType("double precision"), (ColumnType{ColumnKind::Double, 0}));
    EXPECT_EQ(ParseColumnType("int"), (ColumnType{ColumnKind::Integer, 0}));
    EXPECT_EQ(ParseColumnType("UVarChar(8191)"), (ColumnType{ColumnKind::Varchar, 8191, true}));
    EXPECT_EQ(ParseColumnType("utext(40)"), (ColumnType{ColumnKind::Varchar, 40, true}));
    EXPECT_EQ(ParseColumnType("uchar(2)"), (ColumnType{ColumnKind::Char, 2, true}));
    for (const char* bad : {"varchar", "varchar(0)", "varchar(32766)", "char(x)", "char(1", "blob", "",
                            "uvarchar(8192)", "uchar(0)", "utext"}) {
        EXPECT_FALSE(ParseColumnType(bad).has_value()) << bad;
    }
    EXPECT_EQ(TypeText(*ParseColumnType("char(10)")), "CHAR(10)");
    EXPECT_EQ(TypeText(*ParseColumnType("utext(10)")), "VARCHAR(10) CHARACTER SET UTF8");
    // What TypeText writes reads back as the same type.
    EXPECT_EQ(ParseColumnType("char(3) character set utf8"), (ColumnType{ColumnKind::Char, 3, true}));
    EXPECT_EQ(ParseColumnType("VARCHAR(8191) CHARACTER SET UTF8"), (ColumnType{ColumnKind::Varchar, 8191, true}));
    EXPECT_FALSE(ParseColumnType("VARCHAR(8192) CHARACTER SET UTF8").has_value());
    EXPECT_FALSE(ParseColumnType("INTEGER CHARACTER SET UTF8").has_value());
}

CsvFile OneColumn(std::initializer_list<const char*> values) {
    CsvFile csv{{"A"}, {}};
    for (const char* value : values) {
        csv.rows.push_back({csv.rows.size() + 2, {value}});
    }
    return csv;
}

TEST(InferColumnType, ChoosesTheNarrowestTypeThatKeepsEveryText) {
    struct Case {
        std::initializer_list<const char*> values;
        ColumnType expected;
    };
    const Case cases[] = {
        {{"1", "-20", ""}, {ColumnKind::Integer, 0}},
        {{"1", "2.5"}, {ColumnKind::Double, 0}},
        {{"3000000000"}, {ColumnKind::Double, 0}},  // beyond INTEGER, exact as a double
        {{"1e308", "2.5E-3", "1", "-0"}, {ColumnKind::Double, 0}},
        // What an export writes for doubles: up to 17 digits, subnormals.
        {{"0.3333333333333333", "1.7976931348623157e+308", "5e-324", "9007199254740992"}, {ColumnKind::Double, 0}},
        {{"12345678901234567"}, {ColumnKind::Varchar, 17}},  // a double keeps it as 12345678901234568
        {{"1e400"}, {ColumnKind::Varchar, 5}},
        {{"+1.5", "2"}, {ColumnKind::Varchar, 4}},  // the plus sign would be lost
        {{"NaN", "Infinity"}, {ColumnKind::Varchar, 8}},
        {{"007", "12"}, {ColumnKind::Varchar, 3}},  // leading zeros would be lost
        {{"2024-03-01", "2024-03-01 12:00:13"}, {ColumnKind::Timestamp, 0}},
        {{"2024-03-01 12:00:13.5"}, {ColumnKind::Varchar, 21}},
        {{"1", "x"}, {ColumnKind::Varchar, 1}},
        {{"", ""}, {ColumnKind::Varchar, 1}},
        {{"\xC3\xA9t\xC3\xA9"}, {ColumnKind::Varchar, 3}},  // counted in characters, not bytes
        {{"\xC3\xBF", "abcd"}, {ColumnKind::Varchar, 4}},   // U+00FF is the last of Latin-1
        // A character beyond Latin-1 in any field makes the column Unicode.
        {{"abcd", "\xC4\x80"}, {ColumnKind::Varchar, 4, true}},
        {{"\xF0\x9F\x98\x80\xF0\x9F\x98\x80"}, {ColumnKind::Varchar, 2, true}},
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
