// The statement-text rules and the value literals: pure logic, no database.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "authoring/column_list.h"
#include "authoring/sql_text.h"
#include "authoring/value_parameter.h"
#include <orvane/platform/decimal.h>

namespace Platform = Orvane::Platform;

namespace {

using Orvane::Data::IsPlainIdentifier;
using Orvane::Data::QuoteLiteral;
using Orvane::Data::SqlText;
using Orvane::Data::ValueParameter;
using Platform::Value;

TEST(StatementTextTest, PlainIdentifiers) {
    for (const char16_t* name : {u"A", u"items", u"ITEMS_NEW$OV0", u"a1_$", u"RDB$PRIMARY1"}) {
        EXPECT_TRUE(IsPlainIdentifier(name)) << Platform::ToUtf8(name);
    }
    for (const char16_t* name : {u"", u"1A", u"_A", u"$A", u"A B", u"A\"", u"A'", u"A;", u"A--", u"A/*", u"\u00c9T",
                                 u"A\u0122", u"A-B", u"A.B"}) {
        EXPECT_FALSE(IsPlainIdentifier(name)) << Platform::ToUtf8(name);
    }
}

TEST(StatementTextTest, LiteralsDoubleTheirDelimiterAndRefuseWhatNarrowingWouldChange) {
    EXPECT_EQ(QuoteLiteral(u"say \"hi\"", u'"'), u"\"say \"\"hi\"\"\"");
    EXPECT_EQ(QuoteLiteral(u"it's \"x\"", u'\''), u"'it''s \"x\"'");
    EXPECT_EQ(QuoteLiteral(u"\u00e9\u00ff", u'"'), u"\"\u00e9\u00ff\"");
    // U+0122 narrows to a double quote, U+0000 would end the statement.
    EXPECT_EQ(QuoteLiteral(u"x\u0122", u'"'), std::nullopt);
    EXPECT_EQ(QuoteLiteral(std::u16string(u"a\0b", 3), u'"'), std::nullopt);
}

TEST(StatementTextTest, OneUnwritablePieceMakesTheStatementUnwritable) {
    SqlText ok(u"SELECT * FROM ");
    ok.Identifier(u"ITEMS");
    EXPECT_TRUE(ok.Writable());
    EXPECT_EQ(ok.Text(), u"SELECT * FROM ITEMS");

    SqlText bad(u"DROP TABLE ");
    bad.Identifier(u"ITEMS; DROP TABLE KEEP");
    EXPECT_FALSE(bad.Writable());
    SqlText joined(u"X ");
    joined.Append(bad);
    EXPECT_FALSE(joined.Writable());

    SqlText catalog(u"W=");
    catalog.CatalogName(u"it\"ems");
    EXPECT_EQ(catalog.Text(), u"W=\"IT\"\"EMS\"");
}

// Recovery makes a table from a record's column list only when it is what
// a save writes, the Unicode text types among them.
TEST(ColumnListTest, OnlyTheListsASaveWritesAreAccepted) {
    for (const char16_t* good : {u"(A INTEGER)", u"(A VARCHAR(10) CHARACTER SET UTF8, B CHAR(4) CHARACTER SET UTF8)",
                                 u"(T BLOB SUB_TYPE TEXT CHARACTER SET UTF8, N VARCHAR(40))"}) {
        EXPECT_EQ(Orvane::Data::CheckedColumnList(good), Platform::String(good));
    }
    for (const char16_t* bad : {u"(A INTEGER CHARACTER SET UTF8)", u"(A VARCHAR(10) CHARACTER SET WIN1252)",
                                u"(A VARCHAR(x) CHARACTER SET UTF8)", u"(A CHARACTER SET UTF8)",
                                u"(A VARCHAR(10) CHARACTER SET UTF8 CHARACTER SET UTF8)"}) {
        EXPECT_FALSE(Orvane::Data::CheckedColumnList(bad).has_value()) << Platform::ToUtf8(bad);
    }
}

// A parameter's text by the value's own type: text that reads "NULL" stays
// text, and whatever the database would not store unchanged is refused.
TEST(ValueParameterTest, TextByTheValuesOwnType) {
    struct Case {
        Value value;
        std::optional<Platform::String> text;  // nothing: NULL
        bool refused = false;
    };
    const Case cases[] = {
        {Value(), std::nullopt},
        {Value(Platform::String()), std::nullopt},
        {Value(u"NULL"), u"NULL"},
        {Value(u"say \"hi\"; it's"), u"say \"hi\"; it's"},
        {Value(Platform::CharArray{u"AB "}), u"AB "},
        {Value(u"\u00e9\u00ff"), u"\u00e9\u00ff"},
        {Value(int32_t{-7}), u"-7"},
        {Value(0.1 + 0.2), u"0.30000000000000004"},
        {Value(Platform::DateTime(2005, 7, 1, 15, 30, 45, 250)), u"2005-07-01 15:30:45"},
        {Value(*Platform::Decimal::Parse("12.3400")), u"12.3400"},
        {Value(Platform::CharArray{}), std::nullopt},
        {Value(int16_t{-12}), u"-12"},
        {Value(int32_t{2147483647}), u"2147483647"},
        {Value(uint32_t{4294967295u}), u"4294967295"},
        {Value(1.5), u"1.5"},
        {Value(1e15), u"1E+15"},
        {Value(1.5f), u"1.5"},
        {Value(0.1f), u"0.1"},
        {Value(Platform::DateTime(12, 1, 2, 3, 4, 5)), u"0012-01-02 03:04:05"},
        {Value(true), u"True"},
        {Value(u"x\u0122"), std::nullopt, true},
        {Value(std::numeric_limits<double>::quiet_NaN()), std::nullopt, true},
        {Value(*Platform::Decimal::Parse("1234567890.1234567890")), std::nullopt, true},
        {Value(std::u16string(u"a\0b", 3)), std::nullopt, true},
        {Value(std::numeric_limits<double>::infinity()), std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::ToUtf8(c.value.ToString()));
        const auto parameter = ValueParameter(c.value);
        ASSERT_EQ(parameter.has_value(), !c.refused);
        if (c.refused)
            continue;
        EXPECT_EQ(parameter->null, !c.text.has_value());
        if (c.text) {
            EXPECT_EQ(parameter->text, *c.text);
        }
    }
}

}  // namespace
