#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <orvane/core/gdatetime.h>
#include "database_fixture.h"
#include "log_records.h"

namespace {

using namespace Orvane::DB;
using DbTest::EndsWith;
using DbTest::ErrorRecords;
using Orvane::Vendra::GSString;

template <typename T>
T ValueOf(const GCell* in_Cell) {
    T value{};
    EXPECT_NE(in_Cell->Data(), nullptr);
    if (in_Cell->Data() != nullptr)
        std::memcpy(&value, in_Cell->Data(), sizeof value);
    return value;
}

std::string TextOf(const GCell* in_Cell) {
    EXPECT_NE(in_Cell->Data(), nullptr);
    return in_Cell->Data() == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(in_Cell->Data()));
}

class TypedTableTest : public DbTest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        ASSERT_EQ(Run("CREATE TABLE T (ID INTEGER NOT NULL, NAME VARCHAR(10), CODE CHAR(5), PRICE NUMERIC(9,2), "
                      "SMALLP NUMERIC(4,2), STAMP TIMESTAMP, F FLOAT, D DOUBLE PRECISION, S SMALLINT)"),
                  er_ok);
        ASSERT_EQ(Run("INSERT INTO T VALUES (1, 'abc', 'ab', 12.34, 12.34, '2004-02-29 13:45:30.7', 1.5, "
                      "-2.25, -7)"),
                  er_ok);
        ASSERT_EQ(Run("INSERT INTO T (ID) VALUES (2)"), er_ok);
    }
};

TEST_F(TypedTableTest, ColumnsTakeTheirTypesAndSizes) {
    const GTable& table = Select("SELECT * FROM T ORDER BY ID");
    struct Expected {
        const char* name;
        EDataType type;
        std::uint32_t size;
    };
    const Expected columns[] = {
        {"ID", dt_int32, 4},      {"NAME", dt_varchar, 10},  {"CODE", dt_text, 5},
        {"PRICE", dt_decimal, 8}, {"SMALLP", dt_decimal, 8}, {"STAMP", dt_datetime, 8},
        {"F", dt_float, 4},       {"D", dt_double, 8},       {"S", dt_int16, 2},
    };
    ASSERT_EQ(table.ColCount(), std::size(columns));
    for (std::uint32_t i = 0; i < table.ColCount(); ++i) {
        EXPECT_EQ(table.Col(i)->Name(), GSString(columns[i].name));
        EXPECT_EQ(table.Col(i)->Type(), columns[i].type) << columns[i].name;
        EXPECT_EQ(table.Col(i)->Size(), columns[i].size) << columns[i].name;
    }
}

TEST_F(TypedTableTest, ValuesArriveAsTheModelStoresThem) {
    const GTable& table = Select("SELECT * FROM T ORDER BY ID");
    ASSERT_EQ(table.RowCount(), 2u);
    const GRow* row = table.Row(0);
    EXPECT_EQ(ValueOf<std::int32_t>(row->Cell(0)), 1);
    EXPECT_EQ(std::memcmp(row->Cell(1)->Data(), "abc\0\0\0\0\0\0\0\0", 11), 0);
    EXPECT_EQ(TextOf(row->Cell(2)), "ab   ");  // CHAR keeps its padding
    EXPECT_EQ(ValueOf<double>(row->Cell(3)), 12.34);
    EXPECT_EQ(ValueOf<double>(row->Cell(4)), 12.34);               // scaled like PRICE
    EXPECT_EQ(ValueOf<std::int64_t>(row->Cell(5)), 644153103300);  // no fraction
    EXPECT_EQ(ValueOf<float>(row->Cell(6)), 1.5f);
    EXPECT_EQ(ValueOf<double>(row->Cell(7)), -2.25);
    EXPECT_EQ(ValueOf<std::int16_t>(row->Cell(8)), -7);

    const GRow* nulls = table.Row(1);
    EXPECT_EQ(ValueOf<std::int32_t>(nulls->Cell(0)), 2);
    for (std::uint32_t i = 1; i < table.ColCount(); ++i) {
        EXPECT_EQ(nulls->Cell(i)->Data(), nullptr) << i;
    }
}

TEST_F(TypedTableTest, NegativeScaledValues) {
    ASSERT_EQ(Run("INSERT INTO T (ID, PRICE, SMALLP) VALUES (3, -0.05, -99.99)"), er_ok);
    const GTable& table = Select("SELECT PRICE, SMALLP FROM T WHERE ID = 3");
    ASSERT_EQ(table.RowCount(), 1u);
    EXPECT_EQ(ValueOf<double>(table.Row(0)->Cell(0)), -0.05);
    EXPECT_EQ(ValueOf<double>(table.Row(0)->Cell(1)), -99.99);
}

// A column whose values the result table cannot hold keeps its place, with
// no value bytes, and tells a NULL from a value: a reader can refuse to
// stand in NULL for values it cannot read.
TEST_F(TypedTableTest, UnsupportedColumnsKeepTheirPlaceAndTellNullFromAValue) {
    ASSERT_EQ(Run("CREATE TABLE B (ID INTEGER, DATA BLOB, NAME VARCHAR(5))"), er_ok);
    ASSERT_EQ(Run("INSERT INTO B VALUES (5, 'blob text', 'after')"), er_ok);
    ASSERT_EQ(Run("INSERT INTO B VALUES (6, NULL, 'null')"), er_ok);

    const GTable& table = Select("SELECT ID, DATA, NAME FROM B ORDER BY ID");
    ASSERT_EQ(table.ColCount(), 3u);
    ASSERT_EQ(table.RowCount(), 2u);
    EXPECT_EQ(table.Col(1)->Name(), GSString("DATA"));
    EXPECT_EQ(table.Col(1)->Type(), dt_unsupported);
    EXPECT_EQ(table.Col(1)->Size(), 0u);
    EXPECT_NE(table.Row(0)->Cell(1)->Data(), nullptr);
    EXPECT_EQ(table.Row(1)->Cell(1)->Data(), nullptr);
    EXPECT_EQ(ValueOf<std::int32_t>(table.Row(0)->Cell(0)), 5);
    EXPECT_EQ(TextOf(table.Row(0)->Cell(2)), "after");

    const GTable& only = Select("SELECT DATA FROM B WHERE ID = 6");
    ASSERT_EQ(only.ColCount(), 1u);
    ASSERT_EQ(only.RowCount(), 1u);
    EXPECT_EQ(only.Row(0)->Cell(0)->Data(), nullptr);
}

TEST_F(TypedTableTest, QueriesWithoutRowsLeaveTheTableEmpty) {
    const GTable& table = Select("SELECT * FROM T WHERE ID < 0");
    EXPECT_EQ(table.ColCount(), 0u);
    EXPECT_EQ(table.RowCount(), 0u);
}

TEST_F(TypedTableTest, LowerCaseQueryIsRunAsAQuery) {
    const GTable& table = Select("select count(*) from t");
    ASSERT_EQ(table.RowCount(), 1u);
    ASSERT_EQ(table.ColCount(), 1u);
    EXPECT_EQ(ValueOf<std::int32_t>(table.Row(0)->Cell(0)), 2);
}

TEST_F(TypedTableTest, SelectWithoutASpaceAfterTheKeywordReturnsNoRows) {
    for (const char* sql : {" SELECT * FROM T", "SELECT\n* FROM T"}) {
        SCOPED_TRACE(sql);
        static_cast<void>(Run(sql));  // executed as another statement: whatever it gives, no rows
        EXPECT_EQ(m_Table.RowCount(), 0u);
        EXPECT_EQ(m_Table.ColCount(), 0u);
    }
}

// Statements refused before they reach the server: one record of their own,
// and, through a transaction of their own, the rollback's record after it.
struct RefusedCase {
    const char* name;
    const char* sql;
    const char* record;
};

class RefusedStatementTest : public DbTest::DatabaseTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedStatementTest, GivesInvalidQueryAndTwoRecords) {
    EXPECT_EQ(Run(GetParam().sql), er_invalid_query);
    EXPECT_EQ(m_Table.ColCount(), 0u);
    const auto records = ErrorRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], GetParam().record);
    EXPECT_TRUE(EndsWith(records[1], " while executing query")) << records[1];
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "other.fdb"));
    EXPECT_EQ(m_Session.QueryTransaction(GSString("SELECT 1 FROM RDB$DATABASE"), m_Table), er_no_transaction);
}

constexpr const char* kInvalid = "An invalid query has been given to Execute_Query function";

INSTANTIATE_TEST_SUITE_P(Cases, RefusedStatementTest,
                         testing::Values(RefusedCase{"NoSpace", "COMMIT", kInvalid},
                                         RefusedCase{"FirstWordTable", "TABLE T", kInvalid},
                                         RefusedCase{"FirstWordDatabase", "database x", kInvalid},
                                         RefusedCase{"CreateDatabase", "CREATE DATABASE 'other.fdb'",
                                                     "A Database cannot be created with SQL commands"},
                                         RefusedCase{"DropDatabase", "drop database other",
                                                     "A Database cannot be deleted with SQL commands"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TypedTableTest, TextWithAZeroByteIsRefusedNotCut) {
    const std::string sql = std::string("DELETE FROM T") + '\0' + " WHERE ID = 1";
    EXPECT_EQ(m_Session.QueryOwnTransaction(GSString(std::string_view(sql)), m_Table), er_invalid_query);
    EXPECT_EQ(Select("SELECT ID FROM T").RowCount(), 2u);
}

TEST_F(TypedTableTest, ServerFailuresGiveTheirCodesAndTwoRecords) {
    struct Case {
        const char* sql;
        EError code;
        const char* context;
    };
    const Case cases[] = {
        {"CREATE TABLE T (X INTEGER)", er_create_table_failed, " while creating table"},
        {"DROP TABLE MISSING", er_drop_table_failed, " while deleting table"},
        {"CREATE INDEX I ON MISSING (X)", er_execute_failed, " while executing query"},
        {"CREATE GENERATOR", er_execute_failed, " while executing query"},
        {"INSERT INTO T (ID) VALUES (NULL)", er_execute_failed, " while executing query"},
        {"SELECT X FROM MISSING", er_prepare_failed, " while preparing transaction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        std::filesystem::resize_file(m_Dir / "database_fb.log", 2);
        EXPECT_EQ(Run(c.sql), c.code);
        const auto records = ErrorRecords();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_TRUE(EndsWith(records[0], c.context)) << records[0];
        EXPECT_TRUE(EndsWith(records[1], " while executing query")) << records[1];
        EXPECT_EQ(m_Session.QueryTransaction(GSString("SELECT ID FROM T"), m_Table), er_no_transaction);
    }
    EXPECT_TRUE(std::filesystem::exists(m_Dir / "test.fdb"));
    EXPECT_EQ(Select("SELECT ID FROM T").RowCount(), 2u);
}

TEST_F(TypedTableTest, StatementsNeedADatabaseAndATransaction) {
    EXPECT_EQ(m_Session.QueryTransaction(GSString("SELECT ID FROM T"), m_Table), er_no_transaction);
    EXPECT_EQ(m_Session.QueryTransaction(GSString("DELETE FROM T"), m_Table), er_no_transaction);
    ASSERT_EQ(m_Session.DetachDatabase(), er_ok);
    EXPECT_EQ(m_Session.QueryTransaction(GSString("SELECT ID FROM T"), m_Table), er_not_attached);
    EXPECT_EQ(m_Session.Execute(GSString("DELETE FROM T")), er_not_attached);
    EXPECT_TRUE(ErrorRecords().empty());
}

TEST_F(TypedTableTest, BatchRunsInTheCallersTransaction) {
    GTable table;
    table.AddCol(GSString("KEEP"), dt_int32, 0);
    ASSERT_TRUE(m_Session.StartTransaction());
    EXPECT_EQ(m_Session.QueryBatch({}, table), er_ok);
    EXPECT_EQ(table.ColCount(), 1u);  // unchanged

    const std::vector<GSString> batch = {GSString("INSERT INTO T (ID) VALUES (10)"),
                                         GSString("INSERT INTO T (ID) VALUES (11)"),
                                         GSString("SELECT ID FROM T WHERE ID >= 10 ORDER BY ID")};
    EXPECT_EQ(m_Session.QueryBatch(batch, table), er_ok);
    EXPECT_EQ(table.RowCount(), 2u);
    EXPECT_EQ(m_Session.CommitTransaction(), er_ok);

    ASSERT_TRUE(m_Session.StartTransaction());
    const std::vector<GSString> failing = {GSString("INSERT INTO T (ID) VALUES (12)"),
                                           GSString("INSERT INTO MISSING VALUES (1)"),
                                           GSString("INSERT INTO T (ID) VALUES (13)")};
    EXPECT_EQ(m_Session.QueryBatch(failing, table), er_execute_failed);
    EXPECT_EQ(m_Session.CommitTransaction(), er_ok);  // nothing left open
    EXPECT_EQ(Select("SELECT ID FROM T WHERE ID >= 12").RowCount(), 0u);
    EXPECT_EQ(ErrorRecords().size(), 2u);
}

TEST_F(TypedTableTest, ExecuteCommitsAndDiscardsRows) {
    EXPECT_EQ(m_Session.Execute(GSString("UPDATE T SET NAME = 'new' WHERE ID = 2")), er_ok);
    EXPECT_EQ(m_Session.Execute(GSString("SELECT * FROM T")), er_ok);
    const GTable& table = Select("SELECT NAME FROM T WHERE ID = 2");
    ASSERT_EQ(table.RowCount(), 1u);
    EXPECT_EQ(TextOf(table.Row(0)->Cell(0)), "new");
}

}  // namespace
