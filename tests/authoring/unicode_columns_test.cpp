// Unicode text columns beside 8-bit ones: what a save declares, the exact
// characters of every plane through a save and a load, the rows that no
// column of either kind holds, and the same file as isql-fb writes and
// reads it.

#include <gtest/gtest.h>

#include <orvane/authoring/data_exception.h>
#include "authoring_fixture.h"
#include <orvane/platform/data_table.h>
#include <orvane/platform/exceptions.h>

namespace Platform = Orvane::Platform;

namespace AuthoringTest {
namespace {

using Orvane::Data::DataException;
using Orvane::Data::DBError;

class UnicodeColumnsTest : public AuthoringTest {};

// ID, an 8-bit NAME, and Unicode text of the three kinds.
Platform::DataTable Mixed(const std::vector<std::vector<Value>>& rows) {
    Platform::DataTable table = MakeTable(u"MIXED",
                                          {{u"ID", DataType::Int32},
                                           {u"NAME", DataType::String, 10},
                                           {u"U", DataType::String, 10},
                                           {u"C", DataType::CharArray, 4},
                                           {u"B", DataType::String, -1}},
                                          rows);
    for (int c = 2; c < 5; ++c)
        table.Columns()[c].SetUnicode(true);
    return table;
}

// Ten characters of four UTF-8 bytes each: a surrogate pair apiece.
const Platform::String kTenEmoji = [] {
    Platform::String text;
    for (int i = 0; i < 10; ++i)
        text += u"\U0001F600";
    return text;
}();

TEST_F(UnicodeColumnsTest, KeepsEveryCharacterBesideEightBitText) {
    const std::vector<std::vector<Value>> rows = {
        {Value(1), Value(u"Zoë ÿ\u0080"), Value(u"ʤ Ωμέγα"), Value(Platform::CharArray{u"日本語!"}),
         Value(u"\U00010348 Gothic, \U0001F600, 中文 and ħ")},
        {Value(2), Value(u"plain"), Value(kTenEmoji), Value(Platform::CharArray{u"ab"}), Value()},
        {Value(3), Value(), Value(u"\uFFFD\uFEFF\u00E9\u0301"), Value(), Value(u"ʤ")},
    };
    StatementTrace trace;
    m_Db->Save(Mixed(rows), nullptr);
    bool declared = false;
    for (const auto& statement : trace.Statements()) {
        if (statement.rfind("CREATE TABLE MIXED ", 0) == 0) {
            declared = true;
            EXPECT_EQ(statement,
                      "CREATE TABLE MIXED (ID INTEGER, NAME VARCHAR(10), U VARCHAR(10) CHARACTER SET UTF8, "
                      "C CHAR(4) CHARACTER SET UTF8, B BLOB SUB_TYPE TEXT CHARACTER SET UTF8)");
        }
    }
    EXPECT_TRUE(declared);

    Reopen();
    auto loaded = m_Db->Table(u"MIXED");
    ASSERT_EQ(loaded->Columns().Count(), 5);
    const bool unicode[] = {false, false, true, true, true};
    const int32_t lengths[] = {-1, 10, 10, -4, -1};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(loaded->Columns()[c].Unicode(), unicode[c]) << c;
        EXPECT_EQ(loaded->Columns()[c].MaxLength(), lengths[c]) << c;
    }
    // A CHAR keeps its blanks up to its length in characters.
    std::vector<std::vector<Value>> expected = rows;
    expected[1][3] = Value(Platform::CharArray{u"ab  "});
    EXPECT_EQ(RowsOf(*loaded), expected);

    // What was loaded saves to the same declarations and values.
    m_Db->Save(*loaded, nullptr);
    EXPECT_EQ(RowsOf(*m_Db->Table(u"MIXED")), expected);
}

TEST_F(UnicodeColumnsTest, RowsThatNoColumnHoldsFailAndKeepTheOldTable) {
    m_Db->Save(Mixed({{Value(1), Value(u"old"), Value(u"ʤ"), Value(), Value()}}), nullptr);
    const std::string before = Snapshot(*m_Db, u"MIXED");
    struct Case {
        const char* what;
        int column;
        Value value;
    };
    const Case cases[] = {
        {"eleven characters in a VARCHAR(10)", 2, Value(kTenEmoji + u"x")},
        {"five characters in a CHAR(4)", 3, Value(Platform::CharArray{u"ʤʤʤʤʤ"})},
        {"a lone high surrogate", 2, Value(Platform::String(u"a") + char16_t(0xD83D))},
        {"a lone low surrogate", 4, Value(Platform::String(1, char16_t(0xDE00)) + u"b")},
        {"a low surrogate before a high one", 2, Value(Platform::String{char16_t(0xDE00), char16_t(0xD83D)})},
        {"a zero character", 2, Value(Platform::String(u"a\0b", 3))},
        {"a zero character in the 8-bit column", 1, Value(Platform::String(u"a\0b", 3))},
        {"a character beyond Latin-1 in the 8-bit column", 1, Value(u"ʤ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Value> good = {Value(1), Value(u"a"), Value(u"b"), Value(), Value()};
        std::vector<Value> bad = good;
        bad[static_cast<size_t>(c.column)] = c.value;
        try {
            m_Db->Save(Mixed({good, bad}), nullptr);
            ADD_FAILURE() << "saved";
        } catch (const DataException& e) {
            EXPECT_EQ(e.ErrorState(), DBError::err_invalid_data_in_record);
            EXPECT_EQ(e.RowId(), 1);
        }
        EXPECT_EQ(Snapshot(*m_Db, u"MIXED"), before);
        EXPECT_EQ(Leftovers(*m_Db), "");
    }
}

TEST_F(UnicodeColumnsTest, TheLongestVaryingTextFitsItsBytes) {
    // 8191 characters of four bytes are 32764 bytes, the most a VARCHAR holds.
    Platform::String longest;
    for (int i = 0; i < 8191; ++i)
        longest += u"\U0001F600";
    Platform::DataTable table = MakeTable(u"LONGEST", {{u"U", DataType::String, 8191}}, {{Value(longest)}});
    table.Columns()[0].SetUnicode(true);
    m_Db->Save(table, nullptr);
    EXPECT_EQ(RowsOf(*m_Db->Table(u"LONGEST")), (std::vector<std::vector<Value>>{{Value(longest)}}));

    // A length whose bytes pass the limit has no column to go into.
    Platform::DataTable wider = MakeTable(u"WIDER", {{u"U", DataType::String, 8192}}, {{Value(u"x")}});
    wider.Columns()[0].SetUnicode(true);
    EXPECT_THROW(m_Db->Save(wider, nullptr), Platform::ApplicationException);
    EXPECT_EQ(Leftovers(*m_Db), "");
}

// The same file through isql-fb: rows it wrote in both kinds load exactly,
// and rows the library wrote show isql-fb the same bytes. The session's
// connection, like isql-fb's here, has no character set of its own, so an
// 8-bit column's bytes pass as they are stored.
TEST_F(UnicodeColumnsTest, AgreesWithIsqlInBothDirections) {
    m_Db.reset();
    ASSERT_EQ(Isql(m_Path,
                   "CREATE TABLE PAIRS (ID INTEGER, NAME VARCHAR(8), U VARCHAR(8) CHARACTER SET UTF8);\n"
                   "INSERT INTO PAIRS VALUES (1, x'5AF6FF80', _UTF8 '\xca\xa4\xf0\x9f\x98\x80\xe4\xb8\xad');\n"
                   "COMMIT;\n"),
              "");
    Reopen();
    auto loaded = m_Db->Table(u"PAIRS");
    EXPECT_EQ(RowsOf(*loaded),
              (std::vector<std::vector<Value>>{{Value(1), Value(u"Zöÿ\u0080"), Value(u"ʤ\U0001F600中")}}));
    EXPECT_FALSE(loaded->Columns()[1].Unicode());
    EXPECT_TRUE(loaded->Columns()[2].Unicode());
    EXPECT_EQ(loaded->Columns()[2].MaxLength(), 8);

    Platform::DataRow row = loaded->NewRow();
    row.Set(0, Value(2));
    row.Set(1, Value(u"é\u00FF"));
    row.Set(2, Value(u"\U00010348ħ"));
    loaded->Rows().Add(std::move(row));
    m_Db->Save(*loaded, nullptr);
    m_Db.reset();
    EXPECT_EQ(Isql(m_Path,
                   "SET LIST ON;\nSELECT ID, NAME, U, OCTET_LENGTH(NAME) AS NB, CHAR_LENGTH(U) AS UC, "
                   "OCTET_LENGTH(U) AS UB FROM PAIRS ORDER BY ID;\n"),
              "\nID                              1\n"
              "NAME                            Z\xf6\xff\x80\n"
              "U                               \xca\xa4\xf0\x9f\x98\x80\xe4\xb8\xad\n"
              "NB                              4\n"
              "UC                              3\n"
              "UB                              9\n"
              "\nID                              2\n"
              "NAME                            \xe9\xff\n"
              "U                               \xf0\x90\x8d\x88\xc4\xa7\n"
              "NB                              2\n"
              "UC                              2\n"
              "UB                              6\n\n\n");
    Reopen();
}

}  // namespace
}  // namespace AuthoringTest
