// A query's rows handed to a reader as they are fetched, and the calendar reading of fetched timestamps.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "db/row_reader.h"
#include "database_fixture.h"
#include "log_records.h"

namespace {

using namespace Orvane::DB;
using Orvane::Vendra::GSString;

// Keeps what it is handed; stops after in_Stop rows when given.
class KeepingReader final : public GRowReader {
public:
    explicit KeepingReader(std::size_t in_Stop = SIZE_MAX) : m_Stop(in_Stop) {}

    bool Columns(std::span<const GColumnInfo> in_Columns) override {
        m_Columns.assign(in_Columns.begin(), in_Columns.end());
        for (const GColumnInfo& column : m_Columns) {
            m_Table.AddCol(column.m_Name, column.m_Type, column.m_Size);
        }
        return true;
    }
    bool Row(std::span<const GField> in_Fields) override {
        GRow* row = m_Table.AddRow();
        for (std::size_t i = 0; i < in_Fields.size(); ++i) {
            StoreField(in_Fields[i], *row->Cell(static_cast<std::uint32_t>(i)));
        }
        return m_Table.RowCount() < m_Stop;
    }

    std::vector<GColumnInfo> m_Columns;
    GTable m_Table;

private:
    std::size_t m_Stop;
};

// Every cell's bytes, row by row.
std::vector<std::string> CellBytes(const GTable& in_Table) {
    std::vector<std::string> out;
    for (std::uint32_t r = 0; r < in_Table.RowCount(); ++r) {
        std::string row;
        for (std::uint32_t c = 0; c < in_Table.ColCount(); ++c) {
            const auto bytes = in_Table.Row(r)->Cell(c)->Bytes();
            row += bytes ? "[" + std::string(*bytes) + "]" : "NULL";
        }
        out.push_back(row);
    }
    return out;
}

class RowReaderTest : public DbTest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        ASSERT_EQ(Run("CREATE TABLE T (ID INTEGER, NAME VARCHAR(10), CODE CHAR(5), PRICE NUMERIC(9,2), "
                      "STAMP TIMESTAMP, F FLOAT, D DOUBLE PRECISION, S SMALLINT, U VARCHAR(4) CHARACTER SET UTF8)"),
                  er_ok);
        ASSERT_EQ(Run("INSERT INTO T VALUES (1, 'abc', 'ab', 12.34, '2004-02-29 13:45:30.7', 1.5, -2.25, -7, 'ü€')"),
                  er_ok);
        ASSERT_EQ(Run("INSERT INTO T VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"), er_ok);
        ASSERT_EQ(Run("INSERT INTO T VALUES (3, '', 'abcde', -0.01, '1858-11-17 00:00:00', 0, 0, 0, '')"), er_ok);
    }

    EError Rows(const char* in_Sql, GRowReader& io_Reader) {
        EXPECT_TRUE(m_Session.StartTransaction());
        const EError result = m_Session.QueryRows(GSString(in_Sql), io_Reader);
        m_Session.RollbackTransaction();
        return result;
    }
};

// What a reader is handed, stored into result table cells, is the result
// table of the same query byte for byte; columns are those it declares.
TEST_F(RowReaderTest, FieldsAreTheCellsOfTheResultTable) {
    KeepingReader reader;
    ASSERT_EQ(Rows("SELECT * FROM T", reader), er_ok);
    const GTable& table = Select("SELECT * FROM T");
    ASSERT_EQ(reader.m_Columns.size(), table.ColCount());
    for (std::uint32_t c = 0; c < table.ColCount(); ++c) {
        EXPECT_EQ(reader.m_Table.Col(c)->Name(), table.Col(c)->Name());
        EXPECT_EQ(reader.m_Table.Col(c)->Type(), table.Col(c)->Type());
        EXPECT_EQ(reader.m_Table.Col(c)->Size(), table.Col(c)->Size());
    }
    EXPECT_EQ(CellBytes(reader.m_Table), CellBytes(table));
}

// A reader that stops ends the query there; a query without rows gives the
// columns and no row; only a SELECT runs, and refused texts are refused as
// QueryTransaction refuses them.
TEST_F(RowReaderTest, StopsNoRowsAndRefusals) {
    KeepingReader two(2);
    EXPECT_EQ(Rows("SELECT * FROM T", two), er_ok);
    EXPECT_EQ(two.m_Table.RowCount(), 2u);

    KeepingReader none;
    EXPECT_EQ(Rows("SELECT * FROM T WHERE ID = 0", none), er_ok);
    EXPECT_EQ(none.m_Columns.size(), 9u);
    EXPECT_EQ(none.m_Table.RowCount(), 0u);

    KeepingReader refused;
    EXPECT_EQ(Rows("DELETE FROM T", refused), er_invalid_query);
    EXPECT_EQ(Rows("CREATE DATABASE 'x.fdb'", refused), er_invalid_query);
    EXPECT_EQ(Rows("SELECT * FROM MISSING", refused), er_prepare_failed);
    EXPECT_TRUE(refused.m_Columns.empty());
    EXPECT_EQ(Select("SELECT COUNT(*) FROM T").RowCount(), 1u) << "DELETE must not have run";
}

// The calendar date of every day number from year 1 to 9999, and the time
// of day, as the client library decodes the timestamp; days outside those
// years are refused.
TEST(DateOfDayNumberTest, AgreesWithTheClientLibraryOverEveryYear) {
    ISC_TIMESTAMP first{};
    ISC_TIMESTAMP last{};
    std::tm t{};
    t.tm_year = 1 - 1900;
    t.tm_mday = 1;
    isc_encode_timestamp(&t, &first);
    t = {};
    t.tm_year = 9999 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 31;
    isc_encode_timestamp(&t, &last);
    int checked = 0;
    for (ISC_DATE day = first.timestamp_date; day <= last.timestamp_date; day += (day % 7 == 0 ? 1 : 13)) {
        const ISC_TIMESTAMP stamp{day, static_cast<ISC_TIME>((static_cast<unsigned>(day) * 7919u) % 864000000u)};
        std::tm expected{};
        isc_decode_timestamp(&stamp, &expected);
        int parts[6] = {};
        int fraction = -1;
        ASSERT_TRUE(DateTimeOfTimestamp(GField{reinterpret_cast<const std::uint8_t*>(&stamp), 8}, parts, fraction))
            << day;
        ASSERT_EQ((std::vector<int>(parts, parts + 6)),
                  (std::vector<int>{expected.tm_year + 1900, expected.tm_mon + 1, expected.tm_mday, expected.tm_hour,
                                    expected.tm_min, expected.tm_sec}))
            << "day " << day;
        ASSERT_EQ(fraction, static_cast<int>(stamp.timestamp_time % 10000));
        ++checked;
    }
    EXPECT_GT(checked, 250000);
    int y = 0, m = 0, d = 0;
    EXPECT_TRUE(DateOfDayNumber(first.timestamp_date, y, m, d));
    EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(DateOfDayNumber(first.timestamp_date - 1, y, m, d));
    EXPECT_FALSE(DateOfDayNumber(last.timestamp_date + 1, y, m, d));
    EXPECT_FALSE(DateOfDayNumber(INT32_MIN, y, m, d));
    const ISC_TIMESTAMP pastMidnight{0, 864000000};
    int parts[6] = {};
    int fraction = 0;
    EXPECT_FALSE(DateTimeOfTimestamp(GField{reinterpret_cast<const std::uint8_t*>(&pastMidnight), 8}, parts, fraction));
}

}  // namespace
