// The statement-text rules: pure logic, no database.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "authoring/column_list.h"
#include "authoring/sql_text.h"
#include <orvane/platform/decimal.h>

namespace Platform = Orvane::Platform;

namespace {

using Orvane::Data::IsPlainIdentifier;
using Orvane::Data::QuoteLiteral;
using Orvane::Data::SqlText;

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
// a save writes: every kind as a save declares it, in either dialect.
TEST(ColumnListTest, OnlyTheListsASaveWritesAreAccepted) {
    for (const char16_t* good :
         {u"(A INTEGER)", u"(A VARCHAR(10) CHARACTER SET UTF8, B CHAR(4) CHARACTER SET UTF8)",
          u"(T BLOB SUB_TYPE TEXT CHARACTER SET UTF8, N VARCHAR(40))", u"(A VARCHAR(10) CHARACTER SET WIN1252)",
          u"(M DECIMAL(18,0), N NUMERIC(9,2), B BIGINT, D DATE, T TIME, X BOOLEAN, F DOUBLE PRECISION)"}) {
        EXPECT_EQ(Orvane::Data::CheckedColumnList(good), Platform::String(good));
    }
    for (const char16_t* bad :
         {u"(A INTEGER CHARACTER SET UTF8)", u"(A VARCHAR(10) CHARACTER SET KOI8R)",
          u"(A VARCHAR(x) CHARACTER SET UTF8)", u"(A CHARACTER SET UTF8)",
          u"(A VARCHAR(10) CHARACTER SET UTF8 CHARACTER SET UTF8)", u"(A VARCHAR(10) CHARACTER SET NONE)",
          u"(A numeric(9,2))", u"(A NUMERIC(9, 2))", u"(A INTEGER DEFAULT 0)", u"(A INTEGER, B BLOB SUB_TYPE 0)"}) {
        EXPECT_FALSE(Orvane::Data::CheckedColumnList(bad).has_value()) << Platform::ToUtf8(bad);
    }
}

}  // namespace
