// Prepared statements with parameters in their own types: what the server
// described for each parameter, the same stored bytes as a text parameter
// for ordinary values, values at the ends of a type's range stored bit for
// bit, and refusals that look as they do for text.

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "database_fixture.h"
#include "db/statement_observer.h"
#include "log_records.h"
#include "stored_cells.h"

namespace {

using namespace Orvane::DB;
using DbTest::ErrorRecords;
using DbTest::StoredCells;
using Orvane::Vendra::GSString;

ISC_TIMESTAMP Stamp(int in_Year, int in_Month, int in_Day, int in_Hour, int in_Minute, int in_Second,
                    ISC_TIME in_Fraction) {
    std::tm calendar{};
    calendar.tm_year = in_Year - 1900;
    calendar.tm_mon = in_Month - 1;
    calendar.tm_mday = in_Day;
    calendar.tm_hour = in_Hour;
    calendar.tm_min = in_Minute;
    calendar.tm_sec = in_Second;
    ISC_TIMESTAMP stamp{};
    isc_encode_timestamp(&calendar, &stamp);
    stamp.timestamp_time += in_Fraction;
    return stamp;
}

class TypedParameterTest : public DbTest::DatabaseTest {
protected:
    // Inserts one row through a prepared INSERT in a transaction of its own,
    // with parameters in their own types or as text.
    EError Insert(const char* in_Sql, const std::vector<GParameter>& in_Typed) { return InsertWith(in_Sql, in_Typed); }
    EError InsertText(const char* in_Sql, const GTextParameter& in_Text) {
        return InsertWith(in_Sql, std::vector<GTextParameter>{in_Text});
    }

private:
    template <typename Parameters>
    EError InsertWith(const char* in_Sql, const Parameters& in_Parameters) {
        EXPECT_TRUE(m_Session.StartTransaction());
        std::unique_ptr<GPreparedStatement> statement;
        EXPECT_EQ(m_Session.PrepareStatement(GSString(in_Sql), statement), er_ok);
        if (!statement)
            return er_unknown;
        const EError result = m_Session.ExecutePrepared(*statement, in_Parameters);
        statement.reset();
        EXPECT_EQ(m_Session.CommitTransaction(), er_ok);
        return result;
    }
};

TEST_F(TypedParameterTest, TheServerDescribesEachParameter) {
    ASSERT_EQ(Run("CREATE TABLE D (S SMALLINT NOT NULL, I INTEGER, F FLOAT, X DOUBLE PRECISION, T TIMESTAMP, "
                  "C CHAR(5), V VARCHAR(10), N NUMERIC(9,2), M NUMERIC(4,1))"),
              er_ok);
    ASSERT_TRUE(m_Session.StartTransaction());
    std::unique_ptr<GPreparedStatement> statement;
    ASSERT_EQ(m_Session.PrepareStatement(GSString("INSERT INTO D VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"), statement),
              er_ok);
    struct Expected {
        short type;
        short scale;
        short length;
        bool nullable;
        bool ownType;  // Is(type)
    };
    const Expected expected[] = {
        {SQL_SHORT, 0, 2, false, true},   {SQL_LONG, 0, 4, true, true},      {SQL_FLOAT, 0, 4, true, true},
        {SQL_DOUBLE, 0, 8, true, true},   {SQL_TIMESTAMP, 0, 8, true, true}, {SQL_TEXT, 0, 5, true, true},
        {SQL_VARYING, 0, 10, true, true}, {SQL_LONG, -2, 4, true, false},    {SQL_SHORT, -1, 2, true, false},
    };
    const auto& described = statement->DescribedParameters();
    ASSERT_EQ(described.size(), std::size(expected));
    ASSERT_EQ(statement->ParameterCount(), std::size(expected));
    for (std::size_t i = 0; i < described.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(described[i].type, expected[i].type);
        EXPECT_EQ(described[i].scale, expected[i].scale);
        EXPECT_EQ(described[i].length, expected[i].length);
        EXPECT_EQ(described[i].nullable, expected[i].nullable);
        EXPECT_EQ(described[i].Is(expected[i].type), expected[i].ownType);
    }
    EXPECT_FALSE(described[1].Is(SQL_SHORT));
}

// For ordinary values a parameter in its own type stores exactly what the
// same value as text stores; a timestamp keeps its fraction.
TEST_F(TypedParameterTest, ATypedParameterStoresWhatItsTextStores) {
    struct Case {
        const char* type;
        GParameter typed;
        GTextParameter text;
    };
    const Case cases[] = {
        {"SMALLINT", std::int16_t{-32768}, "-32768"},
        {"SMALLINT", std::int16_t{1234}, "1234"},
        {"INTEGER", std::int32_t{-2147483647 - 1}, "-2147483648"},
        {"INTEGER", std::int32_t{7}, "7"},
        {"FLOAT", 0.1f, "0.1"},
        {"FLOAT", -2.25f, "-2.25"},
        {"DOUBLE PRECISION", 0.30000000000000004, "0.30000000000000004"},
        {"DOUBLE PRECISION", 1e300, "1E+300"},
        {"DOUBLE PRECISION", -1.5e-7, "-1.5E-7"},
        {"TIMESTAMP", Stamp(2005, 7, 1, 15, 30, 45, 1234), "2005-07-01 15:30:45.1234"},
        {"TIMESTAMP", Stamp(1, 1, 1, 0, 0, 0, 0), "0001-01-01 00:00:00"},
        {"TIMESTAMP", Stamp(9999, 12, 31, 23, 59, 59, 9999), "9999-12-31 23:59:59.9999"},
        {"VARCHAR(20)", GText("it's \xe9t\xe9"), "it's \xe9t\xe9"},
        {"CHAR(5)", GText("ab"), "ab"},
        {"INTEGER", GNull{}, std::nullopt},
        {"TIMESTAMP", GNull{}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text.value_or("NULL").data());
        ASSERT_EQ(Run((std::string("CREATE TABLE V (X ") + c.type + ")").c_str()), er_ok);
        ASSERT_EQ(InsertText("INSERT INTO V VALUES (?)", c.text), er_ok);
        ASSERT_EQ(Insert("INSERT INTO V VALUES (?)", {c.typed}), er_ok);
        const std::vector<std::string> stored = StoredCells(Select("SELECT X, CAST(X AS VARCHAR(40)) FROM V"));
        ASSERT_EQ(stored.size(), 4u);
        EXPECT_EQ(stored[2], stored[0]);
        EXPECT_EQ(stored[3], stored[1]);
        ASSERT_EQ(Run("DROP TABLE V"), er_ok);
    }
}

template <typename Number>
std::string Bits(Number in_Value) {
    return std::string(reinterpret_cast<const char*>(&in_Value), sizeof in_Value);
}

// The ends of the float and double ranges, the smallest normal and subnormal
// numbers and negative zero, which the server refuses or changes as text,
// go in and come back bit for bit.
TEST_F(TypedParameterTest, ExtremeFloatsAndDoublesKeepEveryBit) {
    ASSERT_EQ(Run("CREATE TABLE E (ID INTEGER, F FLOAT, D DOUBLE PRECISION)"), er_ok);
    using FloatLimits = std::numeric_limits<float>;
    using DoubleLimits = std::numeric_limits<double>;
    const float floats[] = {FLT_MAX, -FLT_MAX, FLT_MIN, -FLT_MIN, FloatLimits::denorm_min(), -FloatLimits::denorm_min(),
                            -0.0f,   0.1f};
    const double doubles[] = {
        DBL_MAX, -DBL_MAX, DBL_MIN, 2.3e-308, DoubleLimits::denorm_min(), -DoubleLimits::denorm_min(), -0.0, 0.1};
    static_assert(std::size(floats) == std::size(doubles));
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(std::size(floats)); ++i) {
        EXPECT_EQ(Insert("INSERT INTO E VALUES (?, ?, ?)", {i, floats[i], doubles[i]}), er_ok) << i;
    }
    const GTable& table = Select("SELECT F, D FROM E ORDER BY ID");
    ASSERT_EQ(table.RowCount(), std::size(floats));
    for (std::uint32_t r = 0; r < table.RowCount(); ++r) {
        SCOPED_TRACE(r);
        const GCell* f = table.Row(r)->Cell(0);
        const GCell* d = table.Row(r)->Cell(1);
        ASSERT_NE(f->Data(), nullptr);
        ASSERT_NE(d->Data(), nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(f->Data()), 4), Bits(floats[r]));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(d->Data()), 8), Bits(doubles[r]));
    }
}

// A value that its column refuses fails with the code and the log record
// that the same value as text gets; a unique index's refusal has its own
// code; a number that is not finite never reaches the server.
TEST_F(TypedParameterTest, RefusedValuesFailAsTheirTextDoes) {
    ASSERT_EQ(Run("CREATE TABLE R (S SMALLINT, F FLOAT, I INTEGER)"), er_ok);
    ASSERT_EQ(Run("CREATE UNIQUE INDEX R_I ON R (I)"), er_ok);
    ASSERT_EQ(Run("INSERT INTO R (I) VALUES (1)"), er_ok);
    struct Case {
        const char* sql;
        GParameter typed;
        GTextParameter text;
        EError result;
    };
    const Case cases[] = {
        {"INSERT INTO R (S) VALUES (?)", std::int32_t{100000}, "100000", er_execute_failed},
        {"INSERT INTO R (F) VALUES (?)", 1e300, "1E300", er_execute_failed},
        {"INSERT INTO R (I) VALUES (?)", GText("x"), "x", er_execute_failed},
        {"INSERT INTO R (I) VALUES (?)", std::int32_t{1}, "1", er_duplicate_key},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.text);
        std::filesystem::resize_file(m_Dir / "database_fb.log", 2);
        EXPECT_EQ(InsertText(c.sql, c.text), c.result);
        const auto textRecords = ErrorRecords();
        ASSERT_EQ(textRecords.size(), 1u);
        std::filesystem::resize_file(m_Dir / "database_fb.log", 2);
        EXPECT_EQ(Insert(c.sql, {c.typed}), c.result);
        EXPECT_EQ(ErrorRecords(), textRecords);
    }
    std::filesystem::resize_file(m_Dir / "database_fb.log", 2);
    for (const GParameter& notFinite :
         {GParameter(std::numeric_limits<double>::quiet_NaN()), GParameter(std::numeric_limits<float>::infinity()),
          GParameter(-std::numeric_limits<double>::infinity())}) {
        EXPECT_EQ(Insert("INSERT INTO R (F) VALUES (?)", {notFinite}), er_execute_failed);
    }
    EXPECT_EQ(ErrorRecords(), std::vector<std::string>(3, "A parameter is not a finite number while executing query"));
    EXPECT_EQ(Select("SELECT COUNT(*) FROM R").RowCount(), 1u);
    EXPECT_EQ(StoredCells(Select("SELECT COUNT(*) FROM R"))[0], std::string("\x01\0\0\0", 4));
}

// The observer sees typed values as literals of their shortest text, and
// one statement may take a value as text in one execution and in its own
// type in the next.
TEST_F(TypedParameterTest, TheObserverSeesTypedValuesAsLiterals) {
    ASSERT_EQ(Run("CREATE TABLE O (I INTEGER, S SMALLINT, F FLOAT, D DOUBLE PRECISION, T TIMESTAMP, V VARCHAR(10))"),
              er_ok);
    ASSERT_TRUE(m_Session.StartTransaction());
    std::unique_ptr<GPreparedStatement> statement;
    ASSERT_EQ(m_Session.PrepareStatement(GSString("INSERT INTO O VALUES (?, ?, ?, ?, ?, ?)"), statement), er_ok);
    std::vector<std::string> seen;
    SetStatementObserver([&](std::string_view in_Text) { seen.emplace_back(in_Text); });
    const std::vector<GParameter> typed = {
        std::int32_t{-7}, std::int16_t{12}, FLT_MAX, -0.0, Stamp(2005, 7, 1, 15, 30, 45, 1000), GText("it's")};
    EXPECT_EQ(m_Session.ExecutePrepared(*statement, typed), er_ok);
    EXPECT_EQ(m_Session.ExecutePrepared(*statement, {"8", "9", "0.5", "1E300", "2005-07-01 15:30:45", std::nullopt}),
              er_ok);
    const std::vector<GParameter> mixed = {GNull{}, GText("10"), 0.1f, 0.1, Stamp(1, 1, 1, 0, 0, 0, 0), GNull{}};
    EXPECT_EQ(m_Session.ExecutePrepared(*statement, mixed), er_ok);
    SetStatementObserver(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "<execute> INSERT INTO O VALUES ('-7', '12', '3.4028235e+38', '-0', '2005-07-01 15:30:45.1', "
                        "'it''s')",
                        "<execute> INSERT INTO O VALUES ('8', '9', '0.5', '1E300', '2005-07-01 15:30:45', NULL)",
                        "<execute> INSERT INTO O VALUES (NULL, '10', '0.1', '0.1', '0001-01-01 00:00:00', NULL)"}));
    statement.reset();
    ASSERT_EQ(m_Session.CommitTransaction(), er_ok);
    EXPECT_EQ(Select("SELECT I FROM O").RowCount(), 3u);
}

}  // namespace
