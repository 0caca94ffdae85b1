// Loading whole tables: progress, cell conversion, failures.

#include <gtest/gtest.h>

#include <orvane/authoring/data_exception.h>
#include "authoring_fixture.h"
#include <orvane/platform/exceptions.h>

namespace Platform = Orvane::Platform;

namespace AuthoringTest {
namespace {

using Orvane::Data::DataException;
using Orvane::Data::DBError;

class LoadTest : public AuthoringTest {
protected:
    std::vector<std::pair<std::string, float>> LoadWithProgress(const Platform::String& name) {
        std::vector<std::pair<std::string, float>> calls;
        m_Db->Table(name,
                    [&](const Platform::String& text, float progress) { calls.emplace_back(Utf8(text), progress); });
        return calls;
    }
};

TEST_F(LoadTest, ProgressTextsAndFractions) {
    Sql(u"CREATE TABLE T (A INTEGER)");
    using Calls = std::vector<std::pair<std::string, float>>;
    EXPECT_EQ(LoadWithProgress(u"T"), (Calls{{"Preparing...", 0.0f}, {"Sending query...", 0.05f}}));
    for (int i = 0; i < 4; ++i)
        Sql(u"INSERT INTO T VALUES (" + Platform::ToString(i) + u")");
    EXPECT_EQ(LoadWithProgress(u"T"), (Calls{{"Preparing...", 0.0f},
                                             {"Sending query...", 0.05f},
                                             {"Parsing table...", 0.525f},
                                             {"Parsing table...", 0.65f},
                                             {"Parsing table...", 0.775f},
                                             {"Parsing table...", 0.9f}}));
    EXPECT_EQ(RowsOf(*m_Db->Table(u"T")).size(), 4u);
}

TEST_F(LoadTest, CellsBecomePlatformValues) {
    Sql(u"CREATE TABLE T (C CHAR(10), TS TIMESTAMP, CODE INTEGER, S SMALLINT, F FLOAT, B BLOB, N VARCHAR(5))");
    Sql(u"INSERT INTO RDB$STRINGTABLE_RELATION_FIELDS VALUES ('T', 'CODE')");
    Sql(u"INSERT INTO T VALUES ('ABC', '2004-02-29 13:45:07.5', 7, -3, 1.5, NULL, NULL)");
    auto table = m_Db->Table(u"T");
    EXPECT_EQ(table->TableName(), u"T");
    ASSERT_EQ(table->Rows().Count(), 1);
    const auto values = table->Rows()[0].ItemArray();
    EXPECT_EQ(values[0], Value(Platform::CharArray{u"ABC       "}));
    EXPECT_EQ(values[1], Value(Platform::DateTime(2004, 2, 29, 13, 45, 7, 500)));
    EXPECT_EQ(values[2], Value(uint32_t{7}));
    EXPECT_EQ(values[3], Value(int16_t{-3}));
    EXPECT_EQ(values[4], Value(1.5f));
    EXPECT_TRUE(values[5].IsNull());  // a BLOB carries no value
    EXPECT_TRUE(values[6].IsNull());
}

TEST_F(LoadTest, AScaledIntegerThatItsColumnCannotHoldFailsTheLoad) {
    // NUMERIC(9,2) is stored as LONG: the column is System.Int32, and 12.34
    // must not become 12.
    Sql(u"CREATE TABLE T (N NUMERIC(9,2))");
    Sql(u"INSERT INTO T VALUES (12.34)");
    try {
        m_Db->Table(u"T");
        ADD_FAILURE() << "loaded";
    } catch (const DataException& e) {
        EXPECT_EQ(e.ErrorState(), DBError::err_unknown_table);
        EXPECT_EQ(e.Detail(),
                  "column N holds NUMERIC(9,2) values with fractions, which its Int32 column type cannot hold");
    }
    Sql(u"DELETE FROM T");
    Sql(u"INSERT INTO T VALUES (12)");
    EXPECT_EQ(RowsOf(*m_Db->Table(u"T"))[0][0], Value(int32_t{12}));
}

// A value refused in the third of four rows ends the load after the reports
// of the two rows before it, their fractions counting all four rows; the
// refusal names the value.
TEST_F(LoadTest, ARefusedValueEndsTheLoadAfterTheReportsOfTheRowsBeforeIt) {
    Sql(u"CREATE TABLE T (ID INTEGER, N NUMERIC(9,2))");
    for (const char16_t* row : {u"1, 1", u"2, 2", u"3, 3.5", u"4, 4"}) {
        Sql(u"INSERT INTO T VALUES (" + Platform::String(row) + u")");
    }
    std::vector<std::pair<std::string, float>> calls;
    try {
        m_Db->Table(u"T",
                    [&](const Platform::String& text, float progress) { calls.emplace_back(Utf8(text), progress); });
        ADD_FAILURE() << "loaded";
    } catch (const DataException& e) {
        EXPECT_EQ(e.Detail(),
                  "column N holds NUMERIC(9,2) values with fractions, which its Int32 column type cannot hold");
    }
    using Calls = std::vector<std::pair<std::string, float>>;
    EXPECT_EQ(calls, (Calls{{"Preparing...", 0.0f},
                            {"Sending query...", 0.05f},
                            {"Parsing table...", 0.525f},
                            {"Parsing table...", 0.65f}}));
}

// A column whose values the library cannot read would load as NULL in every
// row, and a save of what was loaded would then write NULLs over the real
// values. The load is refused, naming the column; a column of that type that
// holds only NULLs loads.
TEST_F(LoadTest, ValuesThatCannotBeReadRefuseTheLoad) {
    Sql(u"CREATE TABLE T (ID INTEGER, DATA BLOB SUB_TYPE 0)");
    Sql(u"INSERT INTO T VALUES (1, NULL)");
    EXPECT_EQ(m_Db->Table(u"T")->Rows().Count(), 1);
    Sql(u"INSERT INTO T VALUES (2, 'bytes')");
    try {
        m_Db->Table(u"T");
        ADD_FAILURE() << "loaded";
    } catch (const DataException& e) {
        EXPECT_EQ(e.ErrorState(), DBError::err_unknown_table);
        EXPECT_NE(e.Detail().find("DATA"), std::string::npos) << e.Detail();
    }
}

// The columns, and the first rows, without reading the rest: a value that a
// load refuses (a binary BLOB) in the third row stops neither.
TEST_F(LoadTest, ColumnsAndFirstRowsReadNoMoreThanAskedFor) {
    Sql(u"CREATE TABLE T (ID INTEGER NOT NULL, NAME VARCHAR(20), C CHAR(3), DATA BLOB SUB_TYPE 0)");
    Sql(u"INSERT INTO T VALUES (1, 'one', 'a', NULL)");
    Sql(u"INSERT INTO T VALUES (2, 'two', 'b', NULL)");
    Sql(u"INSERT INTO T VALUES (3, 'three', 'c', 'bytes')");
    EXPECT_THROW(m_Db->Table(u"T"), DataException);

    const auto columns = m_Db->Columns(u"t");
    const auto two = m_Db->FirstRows(u"T", 2);
    ASSERT_EQ(columns.size(), 4u);
    ASSERT_EQ(two->Columns().Count(), 4);
    for (int c = 0; c < 4; ++c) {
        const Platform::DataColumn& loaded = two->Columns()[c];
        EXPECT_EQ(columns[c].ColumnName(), loaded.ColumnName());
        EXPECT_EQ(columns[c].DataType(), loaded.DataType());
        EXPECT_EQ(columns[c].MaxLength(), loaded.MaxLength());
        EXPECT_EQ(columns[c].AllowDBNull(), loaded.AllowDBNull());
    }
    EXPECT_EQ(columns[0].AllowDBNull(), false);
    EXPECT_EQ(columns[1].MaxLength(), 20);
    EXPECT_EQ(RowsOf(*two), (std::vector<std::vector<Value>>{
                                {Value(int32_t{1}), Value(u"one"), Value(Platform::CharArray{u"a  "}), Value()},
                                {Value(int32_t{2}), Value(u"two"), Value(Platform::CharArray{u"b  "}), Value()}}));
    EXPECT_EQ(m_Db->FirstRows(u"T", 0)->Rows().Count(), 0);
    Sql(u"DELETE FROM T WHERE ID = 3");
    EXPECT_EQ(RowsOf(*m_Db->FirstRows(u"T", 10)), RowsOf(*m_Db->Table(u"T")));

    const StatementTrace trace;
    m_Db->FirstRows(u"T", 2);
    m_Db->Columns(u"T");
    std::vector<std::string> queries;
    for (const std::string& statement : trace.Statements()) {
        if (statement.find("FROM T") != std::string::npos)
            queries.push_back(statement);
    }
    EXPECT_EQ(queries, std::vector<std::string>{"SELECT FIRST 2 * FROM T"});
}

TEST_F(LoadTest, Failures) {
    for (const bool firstRows : {false, true}) {
        try {
            firstRows ? m_Db->FirstRows(u"MISSING", 1) : m_Db->Table(u"MISSING");
            ADD_FAILURE() << "no exception";
        } catch (const DataException& e) {
            EXPECT_EQ(e.ErrorState(), DBError::err_unknown_table);
            EXPECT_EQ(e.Detail(), "there is no table MISSING");
        }
    }
    EXPECT_THROW(m_Db->Columns(u"MISSING"), DataException);
    try {
        m_Db->Table(u"T; DROP TABLE RDB$PENDING_SAVES");
        ADD_FAILURE() << "no exception";
    } catch (const DataException& e) {
        EXPECT_EQ(e.ErrorState(), DBError::err_unknown_table);
        EXPECT_EQ(e.RowId(), -1);
    }
}

}  // namespace
}  // namespace AuthoringTest
