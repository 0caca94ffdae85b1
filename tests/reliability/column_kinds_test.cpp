// Every kind of column through every face, in both SQL dialects: declared
// by another program (isql-fb), stored, read back by isql-fb, loaded,
// saved back (the same bytes and the same declarations), exported, imported
// and edited as the studio edits it; and every kind that a host or the tool
// makes, saved and loaded back. A new kind is one case here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <regex>
#include <sstream>

#include "authoring_fixture.h"
#include "interchange/cell_editing.h"
#include "interchange/csv_reader.h"
#include "interchange/table_builder.h"
#include "interchange/table_grid.h"
#include <orvane/authoring/data_exception.h>
#include <orvane/platform/decimal.h>

namespace Platform = Orvane::Platform;
namespace Interchange = Orvane::Interchange;

namespace AuthoringTest {
namespace {

using Interchange::ColumnKind;
using Platform::DateTime;

constexpr int kDialect1 = 1;
constexpr int kDialect3 = 2;
constexpr int kBoth = kDialect1 | kDialect3;

Value Dec(const char* text) { return Value(*Platform::Decimal::Parse(text)); }

struct KindCase {
    int dialects;
    const char* declared;  // as isql declares it
    const char* first;     // two literals of values
    const char* second;
    ColumnKind kind;         // the kind a load gives the column
    const char* declaredAs;  // its DeclaredType
    Value value;             // the first literal's value as a load gives it
};

// Every kind that a table of another program holds, at the ends of its
// ranges and with what was silently changed before: fractions of a second,
// empty texts, character sets, booleans.
const KindCase kCases[] = {
    {kBoth, "SMALLINT", "-32768", "32767", ColumnKind::smallint, "SMALLINT", Value(int16_t{-32768})},
    {kBoth, "NUMERIC(4,2)", "-12", "99", ColumnKind::smallint, "NUMERIC(4,2)", Value(int16_t{-12})},
    {kBoth, "INTEGER", "-2147483648", "2147483647", ColumnKind::integer, "INTEGER", Value(int32_t{-2147483647 - 1})},
    {kBoth, "DECIMAL(9,3)", "123456", "-1", ColumnKind::integer, "DECIMAL(9,3)", Value(int32_t{123456})},
    {kBoth, "FLOAT", "3.4028234e38", "-1.5e-7", ColumnKind::floating, "FLOAT", Value(3.4028234e38f)},
    {kBoth, "DOUBLE PRECISION", "0.1", "-1.7976931348623157e308", ColumnKind::double_precision, "DOUBLE PRECISION",
     Value(0.1)},
    {kBoth, "TIMESTAMP", "'2004-02-29 13:45:07.5'", "'0001-01-01 00:00:00.0001'", ColumnKind::timestamp, "TIMESTAMP",
     Value(DateTime::WithTicks(2004, 2, 29, 13, 45, 7, 5000))},
    {kBoth, "CHAR(5)", "'ab'", "''", ColumnKind::fixed_text, "CHAR(5) CHARACTER SET NONE",
     Value(Platform::CharArray{u"ab   "})},
    {kBoth, "VARCHAR(10)", "'x''y \"z'", "''", ColumnKind::varying_text, "VARCHAR(10) CHARACTER SET NONE",
     Value(u"x'y \"z")},
    {kBoth, "VARCHAR(4) CHARACTER SET ISO8859_1", "'\u00e9\u00fc'", "' '", ColumnKind::varying_text,
     "VARCHAR(4) CHARACTER SET ISO8859_1", Value(u"\u00e9\u00fc")},
    {kBoth, "VARCHAR(4) CHARACTER SET ASCII", "'ab'", "''", ColumnKind::varying_text, "VARCHAR(4) CHARACTER SET ASCII",
     Value(u"ab")},
    {kBoth, "VARCHAR(5) CHARACTER SET WIN1252", "'\u20ac\u201a'", "'\u00ff'", ColumnKind::varying_text,
     "VARCHAR(5) CHARACTER SET WIN1252", Value(u"\u20ac\u201a")},
    {kBoth, "VARCHAR(4) CHARACTER SET OCTETS", "x'41FF'", "x'80'", ColumnKind::varying_text,
     "VARCHAR(4) CHARACTER SET OCTETS", Value(u"A\u00ff")},
    {kBoth, "CHAR(3) CHARACTER SET UTF8", "'\u00e9\u20ac'", "''", ColumnKind::fixed_text, "CHAR(3) CHARACTER SET UTF8",
     Value(Platform::CharArray{u"\u00e9\u20ac "})},
    {kBoth, "VARCHAR(4) CHARACTER SET UTF8", "'\u6f22\U0001F600'", "''", ColumnKind::varying_text,
     "VARCHAR(4) CHARACTER SET UTF8", Value(u"\u6f22\U0001F600")},
    {kBoth, "BLOB SUB_TYPE TEXT", "'long text'", "''", ColumnKind::text_blob, "BLOB SUB_TYPE TEXT CHARACTER SET NONE",
     Value(u"long text")},
    {kBoth, "BLOB SUB_TYPE TEXT CHARACTER SET UTF8", "'\u00e9\u6f22'", "''", ColumnKind::text_blob,
     "BLOB SUB_TYPE TEXT CHARACTER SET UTF8", Value(u"\u00e9\u6f22")},
    {kBoth, "BOOLEAN", "TRUE", "FALSE", ColumnKind::boolean, "BOOLEAN", Value(true)},
    // Dialect 1 keeps these as a double and a timestamp.
    {kDialect1, "NUMERIC(15,2)", "1234567890123.45", "-0.5", ColumnKind::double_precision, "NUMERIC(15,2)",
     Value(1234567890123.45)},
    {kDialect1, "DATE", "'2024-02-29 13:45:07'", "'9999-12-31 23:59:59.9999'", ColumnKind::timestamp, "TIMESTAMP",
     Value(DateTime(2024, 2, 29, 13, 45, 7))},
    {kDialect3, "BIGINT", "-9223372036854775808", "9223372036854775807", ColumnKind::bigint, "BIGINT",
     Dec("-9223372036854775808")},
    {kDialect3, "NUMERIC(18,4)", "-12345678901234.5678", "0.0001", ColumnKind::bigint, "NUMERIC(18,4)",
     Dec("-12345678901234.5678")},
    {kDialect3, "DECIMAL(10,2)", "12345678.90", "-0.01", ColumnKind::bigint, "DECIMAL(10,2)", Dec("12345678.9")},
    {kDialect3, "DATE", "'2024-02-29'", "'0001-01-01'", ColumnKind::date, "DATE",
     Value(DateTime(2024, 2, 29, 0, 0, 0))},
    {kDialect3, "TIME", "'13:45:07.1234'", "'23:59:59.9999'", ColumnKind::time, "TIME",
     Value(DateTime::WithTicks(1, 1, 1, 13, 45, 7, 1234))},
};

int DialectBit(int dialect) { return dialect == 1 ? kDialect1 : kDialect3; }

class ColumnKindsTest : public AuthoringTest, public ::testing::WithParamInterface<int> {
protected:
    std::vector<const KindCase*> Cases() const {
        std::vector<const KindCase*> cases;
        for (const auto& c : kCases) {
            if ((c.dialects & DialectBit(GetParam())) != 0)
                cases.push_back(&c);
        }
        return cases;
    }
};

// The rows as isql-fb reads them, column by column, and each column's
// declaration as the catalog keeps it: the bytes another program sees.
std::string IsqlView(const std::string& path, const std::string& table, size_t columns) {
    std::string select = "SET LIST ON;\nSET BLOB ALL;\nSELECT K";
    for (size_t i = 0; i < columns; ++i)
        select += ", C" + std::to_string(i);
    select += " FROM " + table + " ORDER BY K;\n";
    select +=
        "SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, "
        "F.RDB$FIELD_LENGTH, F.RDB$CHARACTER_LENGTH, F.RDB$CHARACTER_SET_ID FROM RDB$RELATION_FIELDS RF JOIN "
        "RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = '" +
        table + "' ORDER BY RF.RDB$FIELD_POSITION;\n";
    std::string view = Isql(path, select);
    // A blob is shown as its id, which a save renews, and then its text.
    static const std::regex kBlobId("(\\nC[0-9]+ +)[0-9a-f]+:[0-9a-f]+\\n");
    return std::regex_replace(view, kBlobId, "$1<blob>\n");
}

std::vector<std::vector<Value>> SortedRows(const Platform::DataTable& table) {
    auto rows = RowsOf(table);
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a[0].AsInt32() < b[0].AsInt32(); });
    return rows;
}

TEST_P(ColumnKindsTest, EveryKindOfAnotherProgramsTableIsExactThroughEveryFace) {
    const auto cases = Cases();
    std::string columns = "K INTEGER";
    std::string first = "1", second = "2", nulls = "3";
    for (size_t i = 0; i < cases.size(); ++i) {
        columns += ", C" + std::to_string(i) + " " + cases[i]->declared;
        first += std::string(", ") + cases[i]->first;
        second += std::string(", ") + cases[i]->second;
        nulls += ", NULL";
    }
    const std::string path = TestSupport::DatabasePath(m_Dir->path(), "other.fdb");
    MakeIsqlDatabase(path, GetParam(),
                     "CREATE TABLE T (" + columns + ");\nINSERT INTO T VALUES (" + first +
                         ");\nINSERT INTO T VALUES (" + second + ");\nINSERT INTO T VALUES (" + nulls + ");\n");
    const std::string before = IsqlView(path, "T", cases.size());
    ASSERT_EQ(before.find("Statement failed"), std::string::npos) << before;

    auto db = std::make_unique<GAuthoring>(Platform::FromUtf8(path));
    // Loaded: each column declared as the catalog declares it, each value
    // whole.
    auto loaded = db->Table(u"T");
    const auto rows = SortedRows(*loaded);
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i]->declared);
        const Platform::DataColumn& column = loaded->Columns()[static_cast<int>(i) + 1];
        EXPECT_EQ(Utf8(column.DeclaredType()), cases[i]->declaredAs);
        const auto type = Interchange::ColumnTypeOf(column);
        ASSERT_TRUE(type.has_value());
        EXPECT_EQ(type->kind, cases[i]->kind);
        EXPECT_EQ(rows[0][i + 1], cases[i]->value) << Utf8(rows[0][i + 1].ToString());
        EXPECT_TRUE(rows[2][i + 1].IsNull());
    }

    // Saved back: the table keeps its declarations and isql-fb reads the
    // same bytes.
    db->Save(*loaded, nullptr);
    db.reset();
    EXPECT_EQ(IsqlView(path, "T", cases.size()), before);

    // Exported and imported again, by each column's own type: the same
    // values, NULL and the empty text apart.
    std::ostringstream csv;
    Interchange::WriteGrid(csv, Interchange::TableGrid(*loaded, Interchange::NumberStyle::Exact),
                           Interchange::OutputFormat::Csv);
    const Interchange::CsvFile file = Interchange::ParseCsv(csv.str(), ',', "export");
    std::vector<Interchange::ImportColumn> importColumns;
    for (const auto& column : loaded->Columns())
        importColumns.push_back({Utf8(column.ColumnName()), *Interchange::ColumnTypeOf(column)});
    const Platform::DataTable imported = Interchange::BuildDataTable(file, "COPY", importColumns, "export");
    EXPECT_EQ(SortedRows(imported), rows) << csv.str();

    // Saved as a new table, it is declared and stored as the original.
    db = std::make_unique<GAuthoring>(Platform::FromUtf8(path));
    db->Save(imported, nullptr);
    db.reset();
    std::string copy = IsqlView(path, "COPY", cases.size());
    for (std::string::size_type at = 0; (at = copy.find("COPY", at)) != std::string::npos;)
        copy.replace(at, 4, "T");
    EXPECT_EQ(copy, IsqlView(path, "T", cases.size()));

    // Edited as the studio edits them: a check box for a boolean, every
    // value's text read back as the value.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i]->declared);
        const Platform::DataColumn& column = loaded->Columns()[static_cast<int>(i) + 1];
        const Interchange::CellEditing editing = Interchange::EditingOf(column);
        EXPECT_EQ(editing.editor, cases[i]->kind == ColumnKind::boolean ? Interchange::CellEditor::check_box
                                                                        : Interchange::CellEditor::text);
        for (const auto& row : rows) {
            const std::string text = Interchange::EditText(row[i + 1], column);
            // The editor's empty text is NULL; an empty text stays as it is
            // unless it is typed over.
            if (text.empty())
                continue;
            EXPECT_EQ(Interchange::ValueFromEdit(text, column), row[i + 1]) << text;
        }
    }
}

// What the tool and the studio offer: one type of every kind, made by a
// host, saved, read by isql-fb and loaded back with its values.
TEST_P(ColumnKindsTest, EveryKindAHostMakesIsSavedAndLoadsBack) {
    std::unique_ptr<GAuthoring> db = std::move(m_Db);
    if (GetParam() == 3) {
        const std::string path = TestSupport::DatabasePath(m_Dir->path(), "dialect3.fdb");
        MakeIsqlDatabase(path, 3, "");
        db = std::make_unique<GAuthoring>(Platform::FromUtf8(path));
    }
    Platform::DataTable table(u"HOST");
    std::vector<Value> values;
    int index = 0;
    const std::vector<std::string> texts = {"7", "true", "2004-02-29", "2004-02-29 13:45:07.5", "13:45:07.5"};
    for (const Interchange::ColumnType& type : Interchange::OfferedTypes()) {
        const std::string name = "C" + std::to_string(index++);
        table.Columns().Add(Interchange::MakeColumn(name, type));
        // The first of the texts that the kind reads.
        Value value;
        for (const std::string& text : texts) {
            try {
                value = Interchange::ReadCell(text, false, type);
                break;
            } catch (const Interchange::CellProblem&) {
            }
        }
        ASSERT_FALSE(value.IsNull()) << Interchange::TypeText(type);
        values.push_back(value);
    }
    Platform::DataRow row = table.NewRow();
    for (size_t c = 0; c < values.size(); ++c)
        row.Set(static_cast<int>(c), values[c]);
    table.Rows().Add(std::move(row));
    db->Save(table, nullptr);

    const auto loaded = db->Table(u"HOST");
    ASSERT_EQ(loaded->Rows().Count(), 1);
    const auto types = Interchange::OfferedTypes();
    for (size_t c = 0; c < values.size(); ++c) {
        SCOPED_TRACE(Interchange::TypeText(types[c]));
        const Value& back = loaded->Rows()[0][static_cast<int>(c)];
        const bool dialect1 = GetParam() == 1;
        if (Interchange::IsDecimalType(types[c]) || (dialect1 && types[c].kind == ColumnKind::bigint)) {
            // A host's Decimal is kept as the double that holds it, as is a
            // 64-bit integer in dialect 1, which has none.
            EXPECT_EQ(back, Value(values[c].AsDecimal().ToDouble()));
        } else if (dialect1 && (types[c].kind == ColumnKind::date || types[c].kind == ColumnKind::time)) {
            // Dialect 1 has neither: a TIMESTAMP keeps the value.
            EXPECT_EQ(back, values[c]);
        } else if (types[c].kind == ColumnKind::fixed_text) {
            // A CHAR pads its text to its length.
            Platform::String padded = values[c].AsCharArray().chars;
            padded.resize(static_cast<size_t>(types[c].length), u' ');
            EXPECT_EQ(back, Value(Platform::CharArray{padded}));
        } else {
            EXPECT_EQ(back, values[c]);
            const auto type = Interchange::ColumnTypeOf(loaded->Columns()[static_cast<int>(c)]);
            ASSERT_TRUE(type.has_value());
            EXPECT_EQ(Interchange::TypeText(*type), Interchange::TypeText(types[c]));
        }
    }
}

// A DECIMAL column accepts what it keeps and nothing else: random numbers
// read as the tool reads them, saved (in dialect 3 too, declared as a form
// both dialects keep the same way) and loaded back are the same numbers.
TEST_P(ColumnKindsTest, WhatADecimalColumnAcceptsItKeeps) {
    std::unique_ptr<GAuthoring> db = std::move(m_Db);
    if (GetParam() == 3) {
        const std::string path = TestSupport::DatabasePath(m_Dir->path(), "dialect3.fdb");
        MakeIsqlDatabase(path, 3, "");
        db = std::make_unique<GAuthoring>(Platform::FromUtf8(path));
    }
    std::mt19937 random(20240229);
    Platform::DataTable table(u"AMOUNTS");
    table.Columns().Add(Interchange::MakeColumn("M", Interchange::DecimalType()));
    std::vector<Platform::Decimal> accepted;
    int refused = 0;
    for (int i = 0; i < 400; ++i) {
        std::string digits = std::to_string(1 + random() % 9);
        const int count = static_cast<int>(random() % 18);
        for (int d = 0; d < count; ++d)
            digits += static_cast<char>('0' + random() % 10);
        const int exponent = static_cast<int>(random() % 61) - 30;
        const std::string text = (random() % 2 == 0 ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + "e" +
                                 std::to_string(exponent);
        try {
            const Value value = Interchange::ReadCell(text, false, Interchange::DecimalType());
            accepted.push_back(value.AsDecimal());
            Platform::DataRow row = table.NewRow();
            row.Set(0, value);
            table.Rows().Add(std::move(row));
        } catch (const Interchange::CellProblem& problem) {
            // Refused with the value it would become, or its range.
            const std::string why = problem.what();
            EXPECT_TRUE(why.find("it would be stored as") != std::string::npos ||
                        why.find("outside the range") != std::string::npos)
                << why;
            ++refused;
        }
    }
    EXPECT_GT(accepted.size(), 100u);
    EXPECT_GT(refused, 0);
    db->Save(table, nullptr);
    const auto loaded = db->Table(u"AMOUNTS");
    EXPECT_EQ(Utf8(loaded->Columns()[0].DeclaredType()), "DOUBLE PRECISION");
    ASSERT_EQ(loaded->Rows().Count(), static_cast<int>(accepted.size()));
    for (int r = 0; r < loaded->Rows().Count(); ++r) {
        const auto back = Platform::Decimal::FromDoubleExact(loaded->Rows()[r][0].AsDouble());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, accepted[static_cast<size_t>(r)]) << Utf8(accepted[static_cast<size_t>(r)].ToString());
    }
}

INSTANTIATE_TEST_SUITE_P(Dialects, ColumnKindsTest, ::testing::Values(1, 3),
                         [](const auto& info) { return "Dialect" + std::to_string(info.param); });

}  // namespace
}  // namespace AuthoringTest
