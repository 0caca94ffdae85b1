// Reading CSV field texts as values of a column type, and choosing a
// column's type from its values: the rules that decide what an import keeps.
#include "tools/cell_text.h"
#include "tools/column_type.h"
#include "tools/type_inference.h"

#include <gtest/gtest.h>

namespace OrvaneTool {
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
        {"float", "1234567", 1234567.0},
        {"float", "1.500000000", 1.5},  // trailing zeros are not significant
        {"double", "-1.5E-06", -1.5e-6},
        {"double", "123456789012345", 123456789012345.0},
        {"decimal", "12.34", 12.34},
        {"timestamp", "2004-02-29", Timestamp{2004, 2, 29, 0, 0, 0}},
        {"timestamp", "2005-07-01T15:30", Timestamp{2005, 7, 1, 15, 30, 0}},
        {"timestamp", "2005-07-01 15:30:45.000", Timestamp{2005, 7, 1, 15, 30, 45}},
        {"varchar(3)", "d\xC3\xA9j", std::string("d\xC3\xA9j")},  // three Latin-1 characters
        {"char(4)", " a  ", std::string(" a  ")},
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
        {"float", "1.2345678", "8 significant digits; FLOAT keeps 7"},
        {"float", "1e39", "outside the range of FLOAT"},
        {"double", "0.1234567890123456", "16 significant digits"},
        {"double", "1e-320", "outside the range"},
        {"double", "abc", "not a number"},
        {"timestamp", "2005-02-29", "not a date and time"},
        {"timestamp", "2005-07-01 24:00:00", "not a date and time"},
        {"timestamp", "2005-07-01 15:30:45.250", "fraction of a second"},
        {"varchar(2)", "abc", "3 characters do not fit VARCHAR(2)"},
        {"varchar(10)", "\xE4\xB8\xAD", "U+4E2D cannot be stored"},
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
}

TEST(ParseColumnType, ReadsTheTypeWordsAndRefusesBadLengths) {
    EXPECT_EQ(ParseColumnType("VarChar(40)"), (ColumnType{ColumnKind::Varchar, 40}));
    EXPECT_EQ(ParseColumnType("double precision"), (ColumnType{ColumnKind::Double, 0}));
    EXPECT_EQ(ParseColumnType("int"), (ColumnType{ColumnKind::Integer, 0}));
    for (const char* bad : {"varchar", "varchar(0)", "varchar(32766)", "char(x)", "char(1", "blob", ""}) {
        EXPECT_FALSE(ParseColumnType(bad).has_value()) << bad;
    }
    EXPECT_EQ(TypeText(*ParseColumnType("char(10)")), "CHAR(10)");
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
        {{"3000000000"}, {ColumnKind::Double, 0}},         // beyond INTEGER, exact as a double
        {{"12345678901234567"}, {ColumnKind::Varchar, 17}},  // beyond 15 digits
        {{"007", "12"}, {ColumnKind::Varchar, 3}},         // leading zeros would be lost
        {{"2024-03-01", "2024-03-01 12:00:13"}, {ColumnKind::Timestamp, 0}},
        {{"2024-03-01 12:00:13.5"}, {ColumnKind::Varchar, 21}},
        {{"1", "x"}, {ColumnKind::Varchar, 1}},
        {{"", ""}, {ColumnKind::Varchar, 1}},
        {{"\xC3\xA9t\xC3\xA9"}, {ColumnKind::Varchar, 3}},  // counted in characters, not bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InferColumnType(OneColumn(c.values), 0), c.expected) << *c.values.begin();
    }
}

}  // namespace
}  // namespace OrvaneTool
