// The table of column kinds as pure logic: the declaration a save gives a
// data column in each dialect (or its refusal), every declaration read back
// as the same type, and each value bound in its storage exactly or refused
// with the value it would become. The database walk of every kind is
// tests/reliability/column_kinds_test.cpp.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "authoring/column_kinds.h"
#include "authoring/row_binding.h"
#include <orvane/platform/decimal.h>

namespace Platform = Orvane::Platform;

namespace {

using Orvane::Data::ColumnKind;
using Orvane::Data::ColumnType;
using Platform::DataType;
using Platform::Value;

Platform::DataColumn Column(DataType type, int32_t maxLength = -1, const char16_t* declared = u"",
                            bool unicode = false) {
    Platform::DataColumn column(u"C", type);
    column.SetMaxLength(maxLength);
    column.SetDeclaredType(declared);
    column.SetUnicode(unicode);
    return column;
}

TEST(SaveColumnType, DeclaresEachColumnAsItsDatabaseKeepsIt) {
    const struct {
        Platform::DataColumn column;
        int dialect;
        const char* saved;  // SavedDeclaration, or the refusal
    } cases[] = {
        // By the value type, without a declaration of the column's own.
        {Column(DataType::Int16), 1, "SMALLINT"},
        {Column(DataType::UInt32), 1, "INTEGER"},
        {Column(DataType::Decimal), 1, "DECIMAL(18,0)"},
        {Column(DataType::Decimal), 3, "DOUBLE PRECISION"},
        {Column(DataType::DateTime), 3, "TIMESTAMP"},
        {Column(DataType::String, 40), 1, "VARCHAR(40)"},
        {Column(DataType::String, -12), 1, "VARCHAR(12)"},
        {Column(DataType::String, -1), 1, "BLOB SUB_TYPE TEXT"},
        {Column(DataType::String, -1, u"", true), 1, "BLOB SUB_TYPE TEXT CHARACTER SET UTF8"},
        {Column(DataType::CharArray, -6), 1, "CHAR(6)"},
        // As declared, where the dialect has the type and it holds the values.
        {Column(DataType::DateTime, -1, u"DATE"), 3, "DATE"},
        {Column(DataType::DateTime, -1, u"DATE"), 1, "TIMESTAMP"},  // dialect 1's DATE
        {Column(DataType::DateTime, -1, u"TIME"), 1, "TIMESTAMP"},  // dialect 1 has none
        {Column(DataType::Decimal, -1, u"NUMERIC(18,4)"), 3, "NUMERIC(18,4)"},
        {Column(DataType::Decimal, -1, u"NUMERIC(18,4)"), 1, "NUMERIC(18,4)"},  // which dialect 1 keeps as a double
        {Column(DataType::Decimal, -1, u"BIGINT"), 1, "DECIMAL(18,0)"},
        {Column(DataType::Double, -1, u"NUMERIC(15,2)"), 1, "NUMERIC(15,2)"},
        {Column(DataType::Double, -1, u"NUMERIC(15,2)"), 3, "DOUBLE PRECISION"},  // copied from dialect 1
        {Column(DataType::Int16, -1, u"NUMERIC(4,2)"), 3, "NUMERIC(4,2)"},
        {Column(DataType::Int32, -1, u"DECIMAL(9,3)"), 1, "DECIMAL(9,3)"},
        {Column(DataType::UInt32, -1, u"INTEGER"), 1, "INTEGER"},
        // A text keeps its set where it keeps its characters; its length and
        // kind are the column's own.
        {Column(DataType::String, 6, u"VARCHAR(3) CHARACTER SET WIN1252"), 1, "VARCHAR(6) CHARACTER SET WIN1252"},
        {Column(DataType::String, 6, u"VARCHAR(3) CHARACTER SET WIN1252", true), 1, "VARCHAR(6) CHARACTER SET UTF8"},
        {Column(DataType::CharArray, -2, u"CHAR(2) CHARACTER SET OCTETS"), 3, "CHAR(2) CHARACTER SET OCTETS"},
        {Column(DataType::String, -1, u"VARCHAR(5) CHARACTER SET NONE"), 1, "BLOB SUB_TYPE TEXT"},
        // Refused: what no declaration holds.
        {Column(DataType::Decimal, -1, u"DATE"), 3, "is declared DATE, which does not hold its System.Decimal values"},
        {Column(DataType::Int32, -1, u"INT128"), 3, "is declared INT128, which is no column type this library writes"},
        {Column(DataType::String, 8192, u"", true), 1,
         "has a MaxLength of 8192 characters; VARCHAR in character set UTF8 holds at most 8191"},
        {Column(DataType::Object, -1, u"BLOB SUB_TYPE 0"), 1,
         "is declared BLOB SUB_TYPE 0, whose values this library neither reads nor writes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::ToUtf8(c.column.DeclaredType()) + " in dialect " + std::to_string(c.dialect));
        std::string refusal;
        const auto type = Orvane::Data::SaveColumnType(c.column, c.dialect, refusal);
        EXPECT_EQ(type ? Platform::ToUtf8(Orvane::Data::SavedDeclaration(*type)) : refusal, c.saved);
    }
}

// Every declaration that a load reports reads back, in its dialect, as the
// same type; so does what a save writes.
TEST(ParseDeclaration, ReadsWhatTheTableWritesAndNothingElse) {
    for (const auto& [text, dialect] :
         {std::pair{u"SMALLINT", 1}, std::pair{u"NUMERIC(4,2)", 1}, std::pair{u"DECIMAL(4,2)", 1},
          std::pair{u"INTEGER", 3}, std::pair{u"BIGINT", 3}, std::pair{u"NUMERIC(18,4)", 3},
          std::pair{u"NUMERIC(15,2)", 1}, std::pair{u"FLOAT", 1}, std::pair{u"DOUBLE PRECISION", 1},
          std::pair{u"DATE", 3}, std::pair{u"TIME", 3}, std::pair{u"TIMESTAMP", 1}, std::pair{u"BOOLEAN", 1},
          std::pair{u"CHAR(5) CHARACTER SET NONE", 1}, std::pair{u"VARCHAR(10) CHARACTER SET WIN1252", 3},
          std::pair{u"VARCHAR(8191) CHARACTER SET UTF8", 1}, std::pair{u"BLOB SUB_TYPE TEXT CHARACTER SET UTF8", 3}}) {
        const auto type = Orvane::Data::ParseDeclaration(text, dialect);
        ASSERT_TRUE(type.has_value()) << Platform::ToUtf8(text);
        EXPECT_EQ(Orvane::Data::Declaration(*type), Platform::String(text));
        EXPECT_EQ(Orvane::Data::ParseDeclaration(Orvane::Data::Declaration(*type), dialect), type);
    }
    // Storage by precision, as Firebird gives it.
    EXPECT_EQ(Orvane::Data::ParseDeclaration(u"numeric( 4 , 2 )", 1)->kind, ColumnKind::smallint);
    EXPECT_EQ(Orvane::Data::ParseDeclaration(u"decimal(4,2)", 1)->kind, ColumnKind::integer);
    EXPECT_EQ(Orvane::Data::ParseDeclaration(u"NUMERIC(10,2)", 3)->kind, ColumnKind::bigint);
    EXPECT_EQ(Orvane::Data::ParseDeclaration(u"NUMERIC(10,2)", 1)->kind, ColumnKind::double_precision);
    EXPECT_EQ(Orvane::Data::ParseDeclaration(u"DATE", 1)->kind, ColumnKind::timestamp);
    for (const auto& [text, dialect] :
         {std::pair{u"BIGINT", 1}, std::pair{u"TIME", 1}, std::pair{u"NUMERIC(19,2)", 3}, std::pair{u"NUMERIC(2,3)", 3},
          std::pair{u"VARCHAR(8192) CHARACTER SET UTF8", 3}, std::pair{u"VARCHAR(10) CHARACTER SET KOI8R", 3},
          std::pair{u"BLOB SUB_TYPE 0", 3}, std::pair{u"DECIMAL", 3}, std::pair{u"VARCHAR", 3},
          std::pair{u"INTEGER CHARACTER SET UTF8", 3}, std::pair{u"VARCHAR(0)", 3}}) {
        EXPECT_FALSE(Orvane::Data::ParseDeclaration(text, dialect).has_value()) << Platform::ToUtf8(text);
    }
}

TEST(CatalogColumnType, EachStorageIsOneKind) {
    using Orvane::Data::CatalogField;
    const struct {
        CatalogField field;
        bool stringTable;
        const char16_t* declared;  // nothing: not read
    } cases[] = {
        {{7, 1, -2, 4, 2}, false, u"NUMERIC(4,2)"},
        {{8, 0, 0, 0, 4}, true, u"INTEGER"},
        {{16, 2, -2, 10, 8}, false, u"DECIMAL(10,2)"},
        {{27, 0, -3, 0, 8}, false, u"NUMERIC(15,3)"},
        {{14, 0, 0, 0, 12, 3, 4}, false, u"CHAR(3) CHARACTER SET UTF8"},
        {{37, 0, 0, 0, 5, 0, 53}, false, u"VARCHAR(5) CHARACTER SET WIN1252"},
        {{261, 1, 0, 0, 8, 0, 0}, false, u"BLOB SUB_TYPE TEXT CHARACTER SET NONE"},
        {{261, 0, 0, 0, 8}, false, nullptr},            // a binary BLOB
        {{37, 0, 0, 0, 5, 0, 63}, false, nullptr},      // KOI8R
        {{8, 0, 0, 0, 4, 0, 0, true}, false, nullptr},  // an array
        {{9, 0, 0, 0, 8}, false, nullptr},              // QUAD
    };
    for (const auto& c : cases) {
        const auto type = Orvane::Data::CatalogColumnType(c.field, c.stringTable);
        ASSERT_EQ(type.has_value(), c.declared != nullptr) << c.field.fieldType;
        if (type) {
            EXPECT_EQ(Orvane::Data::Declaration(*type), Platform::String(c.declared));
            EXPECT_EQ(type->kind == ColumnKind::string_table, c.stringTable);
        }
    }
}

ColumnType Storage(const char16_t* declared, int dialect = 3) {
    return *Orvane::Data::ParseDeclaration(declared, dialect);
}

// Each value goes in its storage's own type exactly, or is refused with the
// reason and, where it would be stored otherwise, the value it would become.
TEST(BindValue, EachValueInItsStorageExactlyOrRefused) {
    namespace DB = Orvane::DB;
    const auto dec = [](const char* text) { return Value(*Platform::Decimal::Parse(text)); };
    const struct {
        Value value;
        ColumnType storage;
        const char* problem;  // empty: bound
    } cases[] = {
        {Value(int16_t{99}), Storage(u"NUMERIC(4,2)"), ""},
        {Value(int16_t{400}), Storage(u"NUMERIC(4,2)"), "400 is outside the range of NUMERIC(4,2)"},
        {Value(uint32_t{2147483647u}), Storage(u"INTEGER"), ""},
        {Value(uint32_t{2147483648u}), Storage(u"INTEGER"), "2147483648 is outside the range of INTEGER"},
        {dec("-12345678901234.5678"), Storage(u"NUMERIC(18,4)"), ""},
        {dec("12.345"), Storage(u"NUMERIC(18,2)"),
         "12.345 has more digits after the point than NUMERIC(18,2) keeps: it would be stored as 12.35"},
        {dec("92233720368547758.08"), Storage(u"NUMERIC(18,2)"),
         "92233720368547758.08 is outside the range of NUMERIC(18,2)"},
        {dec("0.1"), Storage(u"DOUBLE PRECISION"), ""},
        {dec("0.12345678901234567"), Storage(u"DOUBLE PRECISION"),
         "0.12345678901234567 has more digits than DOUBLE PRECISION keeps: it would be stored as "
         "0.12345678901234566"},
        {Value(std::numeric_limits<double>::quiet_NaN()), Storage(u"DOUBLE PRECISION"),
         "NaN cannot be stored: a save takes finite numbers only"},
        {Value(Platform::DateTime(2024, 2, 29, 0, 0, 0)), Storage(u"DATE"), ""},
        {Value(Platform::DateTime::WithTicks(2024, 2, 29, 0, 0, 0, 1)), Storage(u"DATE"),
         "2024-02-29 00:00:00.0001 has a time of day, which DATE does not keep"},
        {Value(Platform::DateTime::WithTicks(1, 1, 1, 23, 59, 59, 9999)), Storage(u"TIME"), ""},
        {Value(Platform::DateTime(2024, 2, 29, 13, 0, 0)), Storage(u"TIME"),
         "2024-02-29 13:00:00 has a date, which TIME does not keep (a time of day is given on 0001-01-01)"},
        {Value(u"\u20ac\u0081"), Storage(u"VARCHAR(2) CHARACTER SET WIN1252"), ""},
        {Value(u"\u0080"), Storage(u"VARCHAR(2) CHARACTER SET WIN1252"),
         "the text holds a character that VARCHAR(2) CHARACTER SET WIN1252 cannot keep (a Unicode column, "
         "VARCHAR(N) CHARACTER SET UTF8, keeps every one)"},
        {Value(Platform::String(u"a\0b", 3)), Storage(u"VARCHAR(4) CHARACTER SET OCTETS"), ""},
        {Value(Platform::String(u"a\0b", 3)), Storage(u"VARCHAR(4) CHARACTER SET NONE"),
         "the text holds U+0000, which no text column but OCTETS keeps"},
        {Value(u"\U0001F600"), Storage(u"VARCHAR(1) CHARACTER SET UTF8"), ""},
        {Value(u"\U0001F600"), Storage(u"VARCHAR(1) CHARACTER SET UNICODE_FSS"),
         "the text holds a character that VARCHAR(1) CHARACTER SET UNICODE_FSS cannot keep"},
        {Value(u"abc"), Storage(u"CHAR(2) CHARACTER SET NONE"),
         "a text of 3 characters does not fit CHAR(2) CHARACTER SET NONE"},
        {Value(u""), Storage(u"VARCHAR(2) CHARACTER SET NONE"), ""},
        {Value(true), Storage(u"BOOLEAN"), ""},
        {Value(int32_t{1}), Storage(u"BOOLEAN"), "a System.Int32 value cannot be stored in BOOLEAN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::ToUtf8(c.value.ToString()) + " into " +
                     Platform::ToUtf8(Orvane::Data::Declaration(c.storage)));
        std::string text;
        std::string problem;
        const auto parameter = Orvane::Data::BindValue(c.value, c.storage, text, problem);
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(parameter.has_value(), std::string(c.problem).empty());
    }
    // What is bound is the storage's own form.
    std::string text;
    std::string problem;
    const auto scaled = Orvane::Data::BindValue(dec("-1.5"), Storage(u"NUMERIC(18,4)"), text, problem);
    ASSERT_TRUE(scaled && std::holds_alternative<DB::GScaledInteger>(*scaled));
    EXPECT_EQ(std::get<DB::GScaledInteger>(*scaled).value, -15000);
    EXPECT_EQ(std::get<DB::GScaledInteger>(*scaled).scale, -4);
    const auto euro =
        Orvane::Data::BindValue(Value(u"\u20ac"), Storage(u"VARCHAR(2) CHARACTER SET WIN1252"), text, problem);
    ASSERT_TRUE(euro && std::holds_alternative<DB::GText>(*euro));
    EXPECT_EQ(std::get<DB::GText>(*euro).text, "\x80");
    const auto empty = Orvane::Data::BindValue(Value(u""), Storage(u"VARCHAR(2)"), text, problem);
    ASSERT_TRUE(empty && std::holds_alternative<DB::GText>(*empty));  // the empty text, not NULL
    const auto stamp = Orvane::Data::BindValue(Value(Platform::DateTime::WithTicks(2004, 2, 29, 13, 45, 7, 5000)),
                                               Storage(u"TIMESTAMP"), text, problem);
    ASSERT_TRUE(stamp && std::holds_alternative<ISC_TIMESTAMP>(*stamp));
    EXPECT_EQ(std::get<ISC_TIMESTAMP>(*stamp).timestamp_time % 10000, 5000u);
}

}  // namespace
