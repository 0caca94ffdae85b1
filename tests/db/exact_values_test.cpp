// The result table's tags for exact 64-bit numbers, booleans, times of day
// and UTF-8 text: what statement execution stores for each Firebird type and
// character set, how the text of other character sets becomes UTF-8, and how
// the serialization carries the new tags.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <orvane/core/gbuffer.h>
#include <orvane/core/gdatetime.h>
#include "db/gfirebird.h"
#include "db/gtable.h"
#include "db/text_encoding.h"
#include "temp_dir.h"
#include "test_database.h"

namespace {

using namespace Orvane::DB;
using Orvane::Vendra::GSString;
using Bytes = std::vector<std::uint8_t>;

std::string Le64(std::int64_t in_Value) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &in_Value, 8);
    return bytes;
}

std::string Le32(std::uint32_t in_Value) {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &in_Value, 4);
    return bytes;
}

// Runs an isql-fb script that creates a database (the session's statements
// are of dialect 1, which declares no BIGINT, DATE or TIME); empty when every
// statement succeeded, else what isql said.
std::string RunIsql(const std::string& in_Script) {
    std::ofstream("fixture.sql") << in_Script;
    const int status =
        std::system("timeout -s KILL 60 isql-fb -q -bail -user SYSDBA -i fixture.sql > fixture.log 2>&1");
    std::ifstream log("fixture.log");
    const std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    std::remove("fixture.sql");
    std::remove("fixture.log");
    return status == 0 ? std::string() : "isql failed: " + said;
}

TEST(ExactValuesTest, StatementExecutionStoresEachTypeInItsTag) {
    TestSupport::ScopedTempDir dir;
    const std::string path = TestSupport::DatabasePath(dir.path(), "fixture.fdb");
    struct Case {
        const char* declared;
        const char* literal;
        EDataType type;
        std::uint32_t size;
        std::string bytes;  // of the value: GCell::Bytes()
    };
    const Case cases[] = {
        {"BIGINT", "-2", dt_int64, 9, Le64(-2) + '\0'},
        {"NUMERIC(18,4)", "-1.2345", dt_int64, 9, Le64(-12345) + '\xFC'},
        {"NUMERIC(4,2)", "-99.99", dt_decimal, 8,
         [] {
             const double value = -99.99;
             return std::string(reinterpret_cast<const char*>(&value), 8);
         }()},
        {"BOOLEAN", "TRUE", dt_boolean, 1, std::string(1, '\1')},
        {"TIME", "'12:34:56.7891'", dt_time, 4, Le32(((12 * 60 + 34) * 60 + 56) * 10000u + 7891)},
        {"DATE", "'2024-02-29'", dt_datetime, 8,
         [] {
             std::tm midnight{};
             midnight.tm_year = 124;
             midnight.tm_mon = 1;
             midnight.tm_mday = 29;
             return Le64(Orvane::Vendra::GDateTime(midnight, 0).Value());
         }()},
        // Text: the 8-bit sets keep the text types, the others become UTF-8
        // of the value's exact length.
        {"VARCHAR(4) CHARACTER SET ISO8859_1", "'é'", dt_varchar, 4, std::string("\xE9\0\0\0", 4)},
        {"VARCHAR(4) CHARACTER SET WIN1252", "'€'", dt_utf8, 12, "\xE2\x82\xAC"},
        {"CHAR(3) CHARACTER SET UTF8", "'é'", dt_utf8, 12, "\xC3\xA9  "},
        {"VARCHAR(4) CHARACTER SET OCTETS", "x'006100'", dt_utf8, 12, std::string("\0a\0", 3)},
        {"BLOB SUB_TYPE TEXT CHARACTER SET UTF8", "'漢字'", dt_utf8, 12, "\xE6\xBC\xA2\xE5\xAD\x97"},
        {"BLOB SUB_TYPE TEXT CHARACTER SET WIN1252", "'‚'", dt_utf8, 12, "\xE2\x80\x9A"},
        // What the library cannot read keeps its place and its NULL flag.
        {"BLOB SUB_TYPE 0", "x'01'", dt_unsupported, 0, ""},
        {"VARCHAR(4) CHARACTER SET KOI8R", "'д'", dt_unsupported, 0, ""},
    };
    std::string columns;
    std::string values;
    for (const Case& c : cases) {
        columns += std::string(columns.empty() ? "" : ", ") + "C" + std::to_string(&c - cases) + " " + c.declared;
        values += std::string(values.empty() ? "" : ", ") + c.literal;
    }
    ASSERT_EQ(
        RunIsql("SET SQL DIALECT 3;\nSET NAMES UTF8;\nCREATE DATABASE '" + path + "';\nCREATE TABLE T (" + columns +
                ");\nINSERT INTO T VALUES (" + values + ");\nINSERT INTO T (C0) VALUES (NULL);\nCOMMIT;\n"),
        "");

    GFirebird session;
    ASSERT_EQ(session.AttachDatabase(GSString(path.c_str())), er_ok);
    GTable table;
    ASSERT_EQ(session.QueryOwnTransaction(GSString("SELECT * FROM T"), table), er_ok);
    ASSERT_EQ(table.ColCount(), std::size(cases));
    ASSERT_EQ(table.RowCount(), 2u);
    for (std::uint32_t i = 0; i < table.ColCount(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.declared);
        EXPECT_EQ(table.Col(i)->Type(), c.type);
        EXPECT_EQ(table.Col(i)->Size(), c.size);
        const auto bytes = table.Row(0)->Cell(i)->Bytes();
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(std::string(*bytes), c.bytes);
        EXPECT_FALSE(table.Row(1)->Cell(i)->Bytes().has_value());
    }
    EXPECT_EQ(session.DetachDatabase(), Orvane::DB::er_ok);
}

TEST(ExactValuesTest, TextOfEachReadableCharacterSetBecomesUtf8) {
    struct Case {
        int charSet;
        std::string bytes;
        bool readable;
        std::string utf8;
    };
    const Case cases[] = {
        {cs_none, "a\xE9", true, "a\xC3\xA9"},
        {cs_octets, std::string("\0\xFF", 2), true, std::string("\0\xC3\xBF", 3)},
        {cs_iso8859_1, "\xFC", true, "\xC3\xBC"},
        {cs_win1252, "\x80\x9F\xA0", true, "\xE2\x82\xAC\xC5\xB8\xC2\xA0"},
        // The bytes that WIN1252 leaves undefined keep their code points.
        {cs_win1252, "\x81\x9D", true, "\xC2\x81\xC2\x9D"},
        {cs_utf8, "\xE6\xBC\xA2", true, "\xE6\xBC\xA2"},
        {cs_unicode_fss, "\xE2\x82\xAC", true, "\xE2\x82\xAC"},
        {63, "\xC4", false, "kept"},     // KOI8R
        {5, "\x82\xA0", false, "kept"},  // SJIS_0208
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charSet);
        std::string out = "kept";
        if (c.readable)
            out.clear();
        EXPECT_EQ(AppendUtf8(c.charSet, c.bytes, out), c.readable);
        EXPECT_EQ(out, c.utf8);
        EXPECT_EQ(IsReadableCharSet(c.charSet), c.readable);
    }
    // A CHAR of n characters comes padded to its byte length; only blanks
    // after the n-th character go.
    EXPECT_EQ(WithoutBytePadding("\xC3\xA9      ", 3), "\xC3\xA9  ");
    EXPECT_EQ(WithoutBytePadding("ab", 3), "ab");
    EXPECT_EQ(WithoutBytePadding("abcd x", 3), "abcd x");
}

GTable& FilledTable(GTable& out_Table) {
    out_Table.AddCol(GSString("N"), dt_int64, 0);
    out_Table.AddCol(GSString("B"), dt_boolean, 0);
    out_Table.AddCol(GSString("T"), dt_time, 0);
    out_Table.AddCol(GSString("S"), dt_utf8, 0);
    const std::uint8_t number[9] = {0x39, 0x30, 0, 0, 0, 0, 0, 0, 0xFE};  // 123.45
    const std::uint8_t yes = 1;
    const std::uint32_t noon = 12u * 3600 * 10000;
    GRow* row = out_Table.AddRow();
    row->Cell(0)->SetData(number, sizeof number);
    row->Cell(1)->SetData(&yes, 1);
    row->Cell(2)->SetData(&noon, 4);
    EXPECT_TRUE(row->Cell(3)->SetText("\xC3\xA9t\xC3\xA9"));
    row = out_Table.AddRow();
    for (std::uint32_t c = 0; c < 3; ++c)
        row->Cell(c)->SetData(nullptr, 0);
    EXPECT_TRUE(row->Cell(3)->SetText(""));
    return out_Table;
}

Bytes Serialized(GTable& in_Table) {
    Orvane::Vendra::GIBuffer out(7);
    EXPECT_TRUE(in_Table.Serialize(out));
    return out.Bytes();
}

TEST(ExactValuesTest, SerializationCarriesTheNewTagsAndTheTextStore) {
    GTable table;
    const Bytes bytes = Serialized(FilledTable(table));
    GTable copy;
    Orvane::Vendra::GOBuffer in(bytes);
    ASSERT_TRUE(copy.Deserialize(in));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(Serialized(copy), bytes);
    ASSERT_EQ(copy.RowCount(), 2u);
    EXPECT_EQ(std::string(*copy.Row(0)->Cell(3)->Bytes()), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(std::string(*copy.Row(1)->Cell(3)->Bytes()), "");
    EXPECT_FALSE(copy.Row(1)->Cell(0)->Bytes().has_value());
    // The text store closes the stream: its length in two words, then the bytes.
    EXPECT_EQ(Bytes(bytes.end() - 13, bytes.end()), (Bytes{5, 0, 0, 0, 0, 0, 0, 0, 0xC3, 0xA9, 't', 0xC3, 0xA9}));

    // A table with a text column and no rows still has its (empty) store.
    GTable empty;
    empty.AddCol(GSString("S"), dt_utf8, 0);
    const Bytes none = Serialized(empty);
    GTable emptyCopy;
    Orvane::Vendra::GOBuffer noneIn(none);
    EXPECT_TRUE(emptyCopy.Deserialize(noneIn));
    EXPECT_EQ(noneIn.Remaining(), 0u);
}

TEST(ExactValuesTest, AStreamWhoseNewTagsDoNotFitIsRefused) {
    GTable table;
    const Bytes good = Serialized(FilledTable(table));
    // Offsets in the stream: the column count, then per column a 4-byte name
    // length, a 1-byte name, the type and the size.
    const std::size_t sizeOfN = 4 + 4 + 1 + 4;
    const std::size_t rowsStart = 4 + 4 * 13 + 4;
    const std::size_t firstTextReference = rowsStart + (1 + 9) + (1 + 1) + (1 + 4) + 1;
    struct Case {
        const char* name;
        std::size_t offset;
        std::uint8_t byte;
    };
    const Case cases[] = {
        {"an exact number of 8 bytes", sizeOfN, 8},
        {"a text reference past the store", firstTextReference, 1},
        {"a text longer than the store", firstTextReference + 8, 6},
        {"a store longer than the stream", good.size() - 13, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bad = good;
        bad[c.offset] = c.byte;
        GTable read;
        read.AddCol(GSString("OLD"), dt_int32, 0);
        Orvane::Vendra::GOBuffer in(bad);
        EXPECT_FALSE(read.Deserialize(in));
        EXPECT_EQ(read.ColCount(), 0u);
        EXPECT_EQ(read.RowCount(), 0u);
    }
}

}  // namespace
