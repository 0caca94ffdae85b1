// Tables that another program made, with every Firebird 3 type and the
// character sets the library reads, in both SQL dialects: what a load gives,
// what it refuses and how it says so, and what a save of a loaded table
// keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <orvane/authoring/data_exception.h>
#include "authoring_fixture.h"
#include <orvane/platform/decimal.h>
#include <orvane/platform/exceptions.h>

namespace Platform = Orvane::Platform;

namespace AuthoringTest {
namespace {

using Orvane::Data::DataException;
using Orvane::Data::DBError;
using Platform::CharArray;
using Platform::DateTime;
using Platform::String;

constexpr int kDialect1 = 1;
constexpr int kDialect3 = 2;
constexpr int kBoth = kDialect1 | kDialect3;

Value Dec(const char* text) { return Value(*Platform::Decimal::Parse(text)); }

// What LPAD(x, 100000, 'éa') gives: longer than any VARCHAR.
Value LongText() {
    String text;
    while (text.size() < 99999)
        text += text.size() % 2 == 0 ? u'é' : u'a';
    return Value(text + u"x");
}

struct TypeCase {
    int dialects;          // the dialects in which the type exists
    const char* declared;  // the column's type as isql declares it
    const char* literal;   // the value inserted
    DataType type;         // the column type a load reports
    int32_t maxLength;
    Value value;  // the value a load gives
};

const TypeCase kTypes[] = {
    {kBoth, "SMALLINT", "-7", DataType::Int16, -1, Value(int16_t{-7})},
    {kBoth, "INTEGER", "2147483647", DataType::Int32, -1, Value(int32_t{2147483647})},
    // Scaled 16-bit integers: 12.00 was read as 1200.
    {kBoth, "NUMERIC(4,2)", "12.00", DataType::Int16, -1, Value(int16_t{12})},
    {kBoth, "NUMERIC(4,1)", "-3.0", DataType::Int16, -1, Value(int16_t{-3})},
    {kBoth, "NUMERIC(9,2)", "-12.00", DataType::Int32, -1, Value(int32_t{-12})},
    {kBoth, "DOUBLE PRECISION", "0.1", DataType::Double, -1, Value(0.1)},
    {kBoth, "FLOAT", "1.5", DataType::Single, -1, Value(1.5f)},
    {kBoth, "TIMESTAMP", "'2004-02-29 13:45:07'", DataType::DateTime, -1, Value(DateTime(2004, 2, 29, 13, 45, 7))},
    {kBoth, "BOOLEAN", "TRUE", DataType::Boolean, -1, Value(true)},
    {kBoth, "BOOLEAN", "FALSE", DataType::Boolean, -1, Value(false)},
    // Text BLOBs, decoded by their character sets.
    {kBoth, "BLOB SUB_TYPE TEXT CHARACTER SET UTF8", "'é€漢字'", DataType::String, -1, Value(u"é€漢字")},
    {kBoth, "BLOB SUB_TYPE TEXT CHARACTER SET WIN1252", "'é€‚'", DataType::String, -1, Value(u"é€‚")},
    {kBoth, "BLOB SUB_TYPE TEXT", "x'41E9'", DataType::String, -1, Value(u"Aé")},
    {kBoth, "BLOB SUB_TYPE TEXT CHARACTER SET UTF8",
     "LPAD(CAST('x' AS BLOB SUB_TYPE TEXT CHARACTER SET UTF8), 100000, 'éa')", DataType::String, -1, LongText()},
    // Text by its character set; a CHAR keeps its padding to its length in
    // characters.
    {kBoth, "CHAR(5) CHARACTER SET UTF8", "'é€'", DataType::CharArray, -5, Value(CharArray{u"é€   "})},
    {kBoth, "VARCHAR(10) CHARACTER SET UTF8", "'é€漢字'", DataType::String, 10, Value(u"é€漢字")},
    {kBoth, "VARCHAR(5) CHARACTER SET UNICODE_FSS", "'ab€'", DataType::String, 5, Value(u"ab€")},
    {kBoth, "CHAR(3) CHARACTER SET WIN1252", "'€'", DataType::CharArray, -3, Value(CharArray{u"€  "})},
    {kBoth, "VARCHAR(5) CHARACTER SET ISO8859_1", "'éü'", DataType::String, 5, Value(u"éü")},
    {kBoth, "VARCHAR(5) CHARACTER SET ASCII", "'ab'", DataType::String, 5, Value(u"ab")},
    {kBoth, "VARCHAR(5)", "x'E9'", DataType::String, 5, Value(u"é")},  // NONE: each byte its own code point
    // OCTETS, zero bytes included: they cut the value, or gave NULL.
    {kBoth, "CHAR(4) CHARACTER SET OCTETS", "x'00616200'", DataType::CharArray, -4,
     Value(CharArray{String(u"\0ab\0", 4)})},
    {kBoth, "VARCHAR(4) CHARACTER SET OCTETS", "x'00'", DataType::String, 4, Value(String(1, u'\0'))},
    {kBoth, "VARCHAR(4) CHARACTER SET OCTETS", "x'610062'", DataType::String, 4, Value(String(u"a\0b", 3))},
    // 64-bit integers, scaled or not: every value was NULL.
    {kDialect3, "BIGINT", "9223372036854775807", DataType::Decimal, -1, Dec("9223372036854775807")},
    {kDialect3, "BIGINT", "-9223372036854775808", DataType::Decimal, -1, Dec("-9223372036854775808")},
    {kDialect3, "NUMERIC(18,4)", "-12345678901234.5678", DataType::Decimal, -1, Dec("-12345678901234.5678")},
    {kDialect3, "DECIMAL(10,2)", "12345678.90", DataType::Decimal, -1, Dec("12345678.9")},
    {kDialect3, "DATE", "'2024-02-29'", DataType::DateTime, -1, Value(DateTime(2024, 2, 29, 0, 0, 0))},
    {kDialect3, "TIME", "'23:59:59'", DataType::DateTime, -1, Value(DateTime(1, 1, 1, 23, 59, 59))},
    // Fractions of a second, to the ten-thousandth Firebird keeps: dropped
    // before.
    {kDialect3, "TIME", "'12:34:56.7891'", DataType::DateTime, -1,
     Value(DateTime::WithTicks(1, 1, 1, 12, 34, 56, 7891))},
    {kBoth, "TIMESTAMP", "'2004-02-29 13:45:07.5'", DataType::DateTime, -1,
     Value(DateTime::WithTicks(2004, 2, 29, 13, 45, 7, 5000))},
    // Dialect 1 keeps these as a double and a timestamp.
    {kDialect1, "NUMERIC(15,2)", "1234567890123.45", DataType::Double, -1, Value(1234567890123.45)},
    {kDialect1, "DATE", "'2024-02-29 13:45:07'", DataType::DateTime, -1, Value(DateTime(2024, 2, 29, 13, 45, 7))},
};

struct RefusalCase {
    int dialects;
    const char* declared;
    const char* literal;
    const char* detail;  // of the DataException(err_unknown_table) that refuses the load
};

const RefusalCase kRefusals[] = {
    // 99.99 was read as 9999, 0.5 as 5.
    {kBoth, "NUMERIC(4,2)", "99.99",
     "column V holds NUMERIC(4,2) values with fractions, which its Int16 column type cannot hold"},
    {kBoth, "NUMERIC(4,1)", "0.5",
     "column V holds NUMERIC(4,1) values with fractions, which its Int16 column type cannot hold"},
    {kBoth, "BLOB SUB_TYPE 0", "x'00FF'",
     "column V holds binary BLOB values (BLOB SUB_TYPE 0), which this library cannot read"},
    {kBoth, "VARCHAR(5) CHARACTER SET KOI8R", "'при'",
     "column V holds text in character set KOI8R (VARCHAR(5) CHARACTER SET KOI8R), which this library cannot read"},
    {kBoth, "VARCHAR(5)", "x'610062'",
     "column V holds text with a zero byte inside a value, which this library cannot read"},
};

int DialectBit(int dialect) { return dialect == 1 ? kDialect1 : kDialect3; }

class ReadTypesTest : public AuthoringTest, public ::testing::WithParamInterface<int> {
protected:
    // The fixture database of the dialect under test, made by isql.
    std::unique_ptr<GAuthoring> Fixture(const std::string& script) {
        const std::string path = TestSupport::DatabasePath(m_Dir->path(), "fixture.fdb");
        MakeIsqlDatabase(path, GetParam(), script);
        return std::make_unique<GAuthoring>(Platform::FromUtf8(path));
    }
    bool Applies(int dialects) const { return (dialects & DialectBit(GetParam())) != 0; }
};

// One table of every type of the dialect: a row of values and a row of NULLs.
std::string TypesScript(const std::vector<const TypeCase*>& cases) {
    std::string columns = "K INTEGER";
    std::string values = "1";
    std::string nulls = "2";
    for (size_t i = 0; i < cases.size(); ++i) {
        columns += ", C" + std::to_string(i) + " " + cases[i]->declared;
        values += std::string(", ") + cases[i]->literal;
        nulls += ", NULL";
    }
    return "CREATE TABLE T (" + columns + ");\nINSERT INTO T VALUES (" + values + ");\nINSERT INTO T VALUES (" + nulls +
           ");\n";
}

std::vector<std::vector<Value>> SortedRows(const Platform::DataTable& table) {
    auto rows = RowsOf(table);
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a[0].AsInt32() < b[0].AsInt32(); });
    return rows;
}

TEST_P(ReadTypesTest, EveryReadableTypeLoadsExactly) {
    std::vector<const TypeCase*> cases;
    for (const auto& c : kTypes) {
        if (Applies(c.dialects))
            cases.push_back(&c);
    }
    auto db = Fixture(TypesScript(cases));
    const auto table = db->Table(u"T");
    ASSERT_EQ(table->Columns().Count(), static_cast<int>(cases.size()) + 1);
    const auto rows = SortedRows(*table);
    ASSERT_EQ(rows.size(), 2u);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i]->declared);
        const auto& column = table->Columns()[static_cast<int>(i) + 1];
        EXPECT_EQ(column.DataType(), cases[i]->type);
        EXPECT_EQ(column.MaxLength(), cases[i]->maxLength);
        // The column type reported is the kind of the value.
        EXPECT_EQ(rows[0][i + 1].Kind(), cases[i]->type);
        EXPECT_EQ(rows[0][i + 1], cases[i]->value) << Utf8(rows[0][i + 1].ToString()).substr(0, 100);
        EXPECT_TRUE(rows[1][i + 1].IsNull());
    }
}

TEST_P(ReadTypesTest, AValueThatCannotBeReadExactlyRefusesTheLoadNamingItsColumn) {
    std::string script;
    std::vector<std::pair<std::string, const RefusalCase*>> tables;
    for (const auto& c : kRefusals) {
        if (!Applies(c.dialects))
            continue;
        // A table for each case, each with its own name.
        const std::string name = "R" + std::to_string(tables.size());
        script +=
            "CREATE TABLE " + name + " (V " + c.declared + ");\nINSERT INTO " + name + " VALUES (" + c.literal + ");\n";
        tables.emplace_back(name, &c);
    }
    auto db = Fixture(script);
    for (const auto& [name, c] : tables) {
        SCOPED_TRACE(c->declared);
        try {
            db->Table(Platform::FromUtf8(name));
            ADD_FAILURE() << "loaded";
        } catch (const DataException& e) {
            EXPECT_EQ(e.ErrorState(), DBError::err_unknown_table);
            EXPECT_EQ(e.RowId(), -1);
            EXPECT_EQ(e.Detail(), c->detail);
        }
    }
}

// Saved into a new table of a database the library made, and loaded again:
// the same values, doubles bit for bit. A Decimal column becomes a double
// one there (dialect 1 keeps DECIMAL(18,0) as a double) and keeps the
// number; text BLOBs become text BLOBs, dates and times timestamps.
TEST_P(ReadTypesTest, ALoadedTableSavedAsANewOneLoadsBackWithTheSameValues) {
    std::vector<TypeCase> cases;
    for (const auto& c : kTypes) {
        // What a save can write: text in 8 bits without zero bytes, decimals
        // that a double holds.
        const String text = c.value.ToString();
        const bool narrow = std::all_of(text.begin(), text.end(), [](char16_t u) { return u != 0 && u <= 0xFF; });
        const bool fitsDouble =
            c.value.Kind() != DataType::Decimal ||
            Platform::Decimal::FromDoubleExact(c.value.AsDecimal().ToDouble()) == c.value.AsDecimal();
        if (Applies(c.dialects) && narrow && fitsDouble)
            cases.push_back(c);
    }
    cases.push_back(
        {kBoth, "DOUBLE PRECISION", "-1.7976931348623157e308", DataType::Double, -1, Value(-1.7976931348623157e308)});
    std::vector<const TypeCase*> pointers;
    for (const auto& c : cases)
        pointers.push_back(&c);
    auto db = Fixture(TypesScript(pointers));
    auto loaded = db->Table(u"T");
    loaded->SetTableName(u"COPY" + Platform::ToString(GetParam()));
    m_Db->Save(*loaded, nullptr);

    const auto again = m_Db->Table(loaded->TableName());
    const auto before = SortedRows(*loaded);
    const auto after = SortedRows(*again);
    ASSERT_EQ(after.size(), 2u);
    for (size_t i = 0; i < pointers.size(); ++i) {
        SCOPED_TRACE(pointers[i]->declared);
        const Value& was = before[0][i + 1];
        const Value& is = after[0][i + 1];
        if (was.Kind() == DataType::Decimal) {
            ASSERT_EQ(is.Kind(), DataType::Double);
            EXPECT_EQ(Platform::Decimal::FromDoubleExact(is.AsDouble()), was.AsDecimal());
        } else if (was.Kind() == DataType::Double) {
            ASSERT_EQ(is.Kind(), DataType::Double);
            const double a = was.AsDouble();
            const double b = is.AsDouble();
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " " << b;
        } else {
            EXPECT_EQ(is, was) << Utf8(is.ToString()).substr(0, 100);
        }
        EXPECT_EQ(again->Columns()[static_cast<int>(i) + 1].MaxLength(),
                  loaded->Columns()[static_cast<int>(i) + 1].MaxLength());
        EXPECT_TRUE(after[1][i + 1].IsNull());
    }
}

// What a save cannot write unchanged it refuses, and the new table is not
// made: text beyond 8 bits, a 64-bit integer that a double does not hold.
class ForeignTableTest : public AuthoringTest {};

TEST_F(ForeignTableTest, LoadedValuesThatASaveCannotWriteFailTheirRow) {
    const std::string path = TestSupport::DatabasePath(m_Dir->path(), "fixture.fdb");
    MakeIsqlDatabase(path, 3,
                     "CREATE TABLE T (K INTEGER, V VARCHAR(5) CHARACTER SET UTF8, B BIGINT);\n"
                     "INSERT INTO T VALUES (1, 'ab', 1);\nINSERT INTO T VALUES (2, '漢字', 1);\n"
                     "CREATE TABLE U (B BIGINT);\nINSERT INTO U VALUES (9223372036854775807);\n");
    GAuthoring fixture(Platform::FromUtf8(path));
    // A UTF8 column loads as a Unicode column, which a save writes as such.
    auto unicode = fixture.Table(u"T");
    unicode->SetTableName(u"COPY_T");
    m_Db->Save(*unicode, nullptr);
    const auto copied = RowsOf(*m_Db->Table(u"COPY_T"));
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[1][1], Value(u"漢字"));
    m_Db->DeleteTable(u"COPY_T");

    auto loaded = fixture.Table(u"U");
    loaded->SetTableName(u"COPY_U");
    try {
        m_Db->Save(*loaded, nullptr);
        ADD_FAILURE() << "saved";
    } catch (const DataException& e) {
        EXPECT_EQ(e.ErrorState(), DBError::err_invalid_data_in_record);
        EXPECT_EQ(e.RowId(), 0);
    }
    EXPECT_TRUE(m_Db->TableNames().empty());
    EXPECT_EQ(Leftovers(*m_Db), "");
}

INSTANTIATE_TEST_SUITE_P(Dialects, ReadTypesTest, ::testing::Values(1, 3),
                         [](const auto& info) { return "Dialect" + std::to_string(info.param); });

// A table made under a quoted name: listed under it, and a load through the
// plain identifier says where the table is.
TEST_F(ForeignTableTest, ATableUnderAQuotedNameIsNamedInTheRefusal) {
    const std::string path = TestSupport::DatabasePath(m_Dir->path(), "fixture.fdb");
    MakeIsqlDatabase(path, 3, "CREATE TABLE \"MixedCase\" (A INTEGER);\nCREATE TABLE \"My Table\" (A INTEGER);\n");
    GAuthoring db(Platform::FromUtf8(path));
    auto names = db.TableNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<String>{u"MixedCase", u"My Table"}));
    const struct {
        const char16_t* name;
        const char* detail;
    } cases[] = {
        {u"MixedCase",
         "this library handles only plain identifiers, which the database stores in upper case (MIXEDCASE); this "
         "table exists under the quoted name \"MixedCase\""},
        {u"MIXEDCASE",
         "this library handles only plain identifiers, which the database stores in upper case (MIXEDCASE); this "
         "table exists under the quoted name \"MixedCase\""},
        {u"My Table",
         "My Table is not a plain identifier (an ASCII letter, then ASCII letters, digits, _ and $), and this library "
         "handles only tables of such names"},
    };
    for (const auto& c : cases) {
        try {
            db.Table(c.name);
            ADD_FAILURE() << "loaded";
        } catch (const DataException& e) {
            EXPECT_EQ(e.ErrorState(), DBError::err_unknown_table);
            EXPECT_EQ(e.Detail(), c.detail);
        }
    }
    // A table that exists under no name is one that does not exist.
    try {
        db.Table(u"MISSING");
        ADD_FAILURE() << "loaded";
    } catch (const DataException& e) {
        EXPECT_EQ(e.ErrorState(), DBError::err_unknown_table);
        EXPECT_EQ(e.Detail(), "there is no table MISSING");
    }
}

}  // namespace
}  // namespace AuthoringTest
