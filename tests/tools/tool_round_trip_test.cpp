// What an export writes, an import reads back as the same values: a table of
// every column type the tool handles, saved through the library with the
// extreme values of each type, exported, imported and loaded again; doubles
// and floats compared bit for bit.
#include "tool_test_support.h"

#include <orvane/authoring/gauthoring.h>
#include <orvane/platform/data_table.h>
#include <orvane/platform/string.h>

#include <cfloat>
#include <cstring>
#include <limits>

namespace Platform = Orvane::Platform;

namespace ToolTests {
namespace {

using Platform::DataType;
using Platform::Value;

struct ColumnCase {
    const char16_t* name;
    DataType type;
    int length;                 // CHAR and VARCHAR only
    const char* importType;     // the --type given to the import ("" for --string-table)
    std::vector<Value> values;  // one per row; the shorter lists are padded with nulls
    bool unicode = false;       // CHAR and VARCHAR: Unicode text
};

std::vector<ColumnCase> EveryType() {
    const double tiny = std::numeric_limits<double>::denorm_min();
    const float tinyFloat = std::numeric_limits<float>::denorm_min();
    return {
        {u"D",
         DataType::Double,
         0,
         "double",
         {1.0 / 3, 9007199254740992.0, DBL_MAX, -DBL_MAX, DBL_MIN, tiny, DBL_MIN / 3, -0.0, 2.3e-308, 0.1 + 0.2, 1e23,
          -1.5e-6, 0.0}},
        {u"F",
         DataType::Single,
         0,
         "float",
         {1.0f / 3, FLT_MAX, -FLT_MAX, FLT_MIN, tinyFloat, FLT_MIN / 3, -0.0f, 0.1f, 16777216.0f, 3e-39f}},
        {u"S", DataType::Int16, 0, "smallint", {int16_t{-32768}, int16_t{32767}, int16_t{0}}},
        {u"I",
         DataType::Int32,
         0,
         "integer",
         {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}},
        {u"K", DataType::UInt32, 0, "", {uint32_t{0}, uint32_t{2147483647}}},
        {u"M",
         DataType::Decimal,
         0,
         "decimal",
         {*Platform::Decimal::Parse("12.34"), *Platform::Decimal::Parse("-123456789012345"),
          *Platform::Decimal::Parse("0.000000000000001")}},
        {u"T",
         DataType::DateTime,
         0,
         "timestamp",
         {Platform::DateTime(1, 1, 1, 0, 0, 0), Platform::DateTime(9999, 12, 31, 23, 59, 59),
          Platform::DateTime(2004, 2, 29, 12, 30, 5)}},
        {u"V",
         DataType::String,
         40,
         "varchar(40)",
         {Platform::String(u"a, \"quoted\" text"), Platform::String(u" padded "), Platform::String(u"two\nlines"),
          Platform::String(u"d\u00e9j\u00e0"), Platform::String(u"NULL"), Platform::String(u"1e5")}},
        {u"C", DataType::CharArray, 4, "char(4)", {Platform::CharArray{u" a"}, Platform::CharArray{u"abcd"}}},
        // Unicode text beside the 8-bit columns: every plane, and Latin-1
        // characters in a Unicode column.
        {u"U",
         DataType::String,
         12,
         "uvarchar(12)",
         {Platform::String(u"\u02A4 \U0001F600 \u4E2D, \"q\""), Platform::String(u"d\u00e9j\u00e0"),
          Platform::String(u"\U00010348\U0010FFFF")},
         true},
        {u"UC",
         DataType::CharArray,
         3,
         "uchar(3)",
         {Platform::CharArray{u"\u0416 "}, Platform::CharArray{u"\U0001F600ab"}},
         true},
    };
}

template <typename T>
bool SameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Equal values; doubles and floats bit for bit (so -0 differs from 0).
bool SameValue(const Value& a, const Value& b) {
    if (a.Kind() == DataType::Double && b.Kind() == DataType::Double) {
        return SameBits(a.AsDouble(), b.AsDouble());
    }
    if (a.Kind() == DataType::Single && b.Kind() == DataType::Single) {
        return SameBits(a.AsSingle(), b.AsSingle());
    }
    return a == b;
}

std::string Describe(const Value& value) {
    char bits[64] = "";
    if (value.Kind() == DataType::Double) {
        std::snprintf(bits, sizeof bits, " (%a)", value.AsDouble());
    } else if (value.Kind() == DataType::Single) {
        std::snprintf(bits, sizeof bits, " (%a)", static_cast<double>(value.AsSingle()));
    }
    return fmt::format("kind {} {}{}", static_cast<int>(value.Kind()), Platform::ToUtf8(value.ToString()), bits);
}

class ToolRoundTrip : public ToolTest {
protected:
    void SetUp() override {
        Ok({"create", m_Db});
        const std::vector<ColumnCase> columns = EveryType();
        std::size_t rows = 0;
        Platform::DataTable table(u"ORIGINAL");
        for (const ColumnCase& column : columns) {
            Platform::DataColumn definition(column.name, column.type);
            if (column.length > 0) {
                definition.SetMaxLength(column.length);
            }
            definition.SetUnicode(column.unicode);
            table.Columns().Add(definition);
            rows = std::max(rows, column.values.size());
        }
        for (std::size_t r = 0; r < rows; ++r) {
            Platform::DataRow row = table.NewRow();
            for (std::size_t c = 0; c < columns.size(); ++c) {
                if (r < columns[c].values.size()) {
                    row.Set(static_cast<int>(c), columns[c].values[r]);
                }
            }
            table.Rows().Add(std::move(row));
        }
        // The library in this process, closed before the tool opens the file.
        Orvane::Data::GAuthoring database(Platform::FromLatin1(m_Db));
        database.Save(table, nullptr);
    }

    std::unique_ptr<Platform::DataTable> Load(const std::string& name) {
        Orvane::Data::GAuthoring database(Platform::FromLatin1(m_Db));
        return database.Table(Platform::FromUtf8(name));
    }

    // Expects the columns of `copy` to hold the values of `expected` in each
    // of `columns` (by name), row for row.
    void ExpectSameValues(const Platform::DataTable& expected, const Platform::DataTable& copy,
                          const std::vector<Platform::String>& columns) {
        ASSERT_EQ(copy.Rows().Count(), expected.Rows().Count());
        for (const Platform::String& column : columns) {
            for (int r = 0; r < expected.Rows().Count(); ++r) {
                const Value& want = expected.Rows()[r][column];
                const Value& got = copy.Rows()[r][column];
                EXPECT_TRUE(SameValue(want, got)) << Platform::ToUtf8(column) << ", row " << r + 1 << ": expected "
                                                  << Describe(want) << ", got " << Describe(got);
            }
        }
    }
};

TEST_F(ToolRoundTrip, AnExportImportedAgainHoldsTheSameValuesBitForBit) {
    const std::vector<ColumnCase> columns = EveryType();
    // The library stores the values as they were given.
    const auto original = Load("ORIGINAL");
    for (std::size_t c = 0; c < columns.size(); ++c) {
        for (std::size_t r = 0; r < columns[c].values.size(); ++r) {
            const Value& saved = columns[c].values[r];
            if (saved.Kind() == DataType::Double || saved.Kind() == DataType::Single) {
                EXPECT_TRUE(SameValue(original->Rows()[static_cast<int>(r)][static_cast<int>(c)], saved))
                    << "row " << r + 1 << ": " << Describe(saved);
            }
        }
    }
    const std::string exported = (m_Dir / "original.csv").string();
    Ok({"export", m_Db, "original", "-o", exported});
    std::vector<std::string> import = {"import", m_Db, "COPY", exported};
    std::vector<Platform::String> names;
    for (const ColumnCase& column : columns) {
        const std::string name = Platform::ToUtf8(column.name);
        if (*column.importType) {
            import.insert(import.end(), {"--type", name + "=" + column.importType});
        } else {
            import.insert(import.end(), {"--string-table", name});
        }
        names.push_back(column.name);
    }
    Ok(import);
    const auto copy = Load("COPY");
    ASSERT_EQ(copy->Columns().Count(), original->Columns().Count());
    for (int c = 0; c < original->Columns().Count(); ++c) {
        EXPECT_EQ(copy->Columns()[c].DataType(), original->Columns()[c].DataType()) << c;
        EXPECT_EQ(copy->Columns()[c].MaxLength(), original->Columns()[c].MaxLength()) << c;
        EXPECT_EQ(copy->Columns()[c].Unicode(), original->Columns()[c].Unicode()) << c;
    }
    ExpectSameValues(*original, *copy, names);
    EXPECT_EQ(Ok({"export", m_Db, "COPY"}), ReadFile(exported));
    // isql-fb, on a connection without a character set, sees the 8-bit
    // column's Latin-1 bytes and the Unicode column's UTF-8 bytes.
    RunIsql(m_Db,
            "SET LIST ON;\nSELECT V, OCTET_LENGTH(V) FROM COPY WHERE V STARTING WITH 'd';\n"
            "SELECT U, OCTET_LENGTH(U) FROM COPY WHERE U STARTING WITH 'd';\n");
    EXPECT_EQ(ReadFile("isql.log"),
              "\nV                               d\xE9j\xE0\nOCTET_LENGTH                    4\n\n\n"
              "\nU                               d\xC3\xA9j\xC3\xA0\nOCTET_LENGTH                    6\n\n\n");

    // Without --type, the exported doubles are still numbers: the column is
    // a DOUBLE PRECISION column with the same values.
    EXPECT_NE(Ok({"import", m_Db, "PLAIN", exported})
                  .find("Column U holds characters beyond Latin-1: it is stored as Unicode text, VARCHAR(10) "
                        "CHARACTER SET UTF8.\n"),
              std::string::npos);
    const auto plain = Load("PLAIN");
    const std::string plainColumns = Csv("columns", "PLAIN");
    EXPECT_NE(plainColumns.find("D,DOUBLE PRECISION,System.Double,"), std::string::npos);
    // Text beyond Latin-1 makes a Unicode column, and the import says so.
    EXPECT_NE(plainColumns.find("U,VARCHAR(10) CHARACTER SET UTF8,System.String,"), std::string::npos) << plainColumns;
    EXPECT_NE(plainColumns.find("V,VARCHAR(16) CHARACTER SET NONE,System.String,"), std::string::npos) << plainColumns;
    ExpectSameValues(*original, *plain, {u"D", u"U"});
}

TEST_F(ToolRoundTrip, ShowKeepsItsTableShortAndWritesJsonExactly) {
    const std::string table = Ok({"show", m_Db, "ORIGINAL", "--limit", "2"});
    EXPECT_NE(table.find("0.333333333333333 "), std::string::npos) << table;
    EXPECT_NE(table.find("9.00719925474099E+15 "), std::string::npos) << table;
    EXPECT_EQ(Ok({"show", m_Db, "ORIGINAL", "--limit", "1", "--format", "json"})
                  .rfind("[\n  {\"D\": 0.3333333333333333, \"F\": 0.33333334, ", 0),
              0u);
    const std::string csv = Ok({"show", m_Db, "ORIGINAL", "--format", "csv"});
    for (const char* text : {"1.7976931348623157e+308,", "\n-0,", ",-0,", "5e-324,", "1e-45,", "3.4028235e+38,"}) {
        EXPECT_NE(csv.find(text), std::string::npos) << text << " in " << csv;
    }
}

}  // namespace
}  // namespace ToolTests
