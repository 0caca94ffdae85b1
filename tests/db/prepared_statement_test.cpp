// Prepared statements with text parameters: what is stored is what the same
// value written as a string literal stores, refused rows are logged like
// refused statements, and nothing is cut short.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database_fixture.h"
#include "db/statement_observer.h"
#include "log_records.h"
#include "stored_cells.h"

namespace {

using namespace Orvane::DB;
using DbTest::EndsWith;
using DbTest::ErrorRecords;
using DbTest::StoredCells;
using Orvane::Vendra::GSString;

class PreparedStatementTest : public DbTest::DatabaseTest {
protected:
    std::unique_ptr<GPreparedStatement> Prepare(const char* in_Sql) {
        std::unique_ptr<GPreparedStatement> statement;
        EXPECT_EQ(m_Session.PrepareStatement(GSString(in_Sql), statement), er_ok) << in_Sql;
        return statement;
    }
};

// Each value goes into a column of each type once as a literal and once as a
// parameter; the two rows must hold the same bytes.
TEST_F(PreparedStatementTest, ATextParameterStoresWhatItsLiteralStores) {
    struct Case {
        const char* type;
        const char* literal;
        GTextParameter parameter;
    };
    const Case cases[] = {
        {"INTEGER", "-2147483647", "-2147483647"},
        {"SMALLINT", "-32768", "-32768"},
        {"DOUBLE PRECISION", "0.30000000000000004", "0.30000000000000004"},
        {"DOUBLE PRECISION", "1E+300", "1E+300"},
        {"DOUBLE PRECISION", "-1.5E-7", "-1.5E-7"},
        {"FLOAT", "0.1", "0.1"},
        {"FLOAT", "1.17549435E-38", "1.17549435E-38"},
        {"DECIMAL(18,0)", "-12345.678", "-12345.678"},
        {"TIMESTAMP", "\"2005-07-01 15:30:45\"", "2005-07-01 15:30:45"},
        {"TIMESTAMP", "\"0001-01-01 00:00:00\"", "0001-01-01 00:00:00"},
        {"VARCHAR(40)", "\"say \"\"hi\"\"; -- 'q'\"", "say \"hi\"; -- 'q'"},
        {"VARCHAR(40)", "\"  spaces  \"", "  spaces  "},
        {"VARCHAR(40)", "\"\xe9t\xe9 \xfc\xdf\xff\"", "\xe9t\xe9 \xfc\xdf\xff"},
        {"CHAR(10)", "\"AB\"", "AB"},
        {"CHAR(10)", "\"\xc4\xf6\"", "\xc4\xf6"},
        {"VARCHAR(40)", "NULL", std::nullopt},
        {"TIMESTAMP", "NULL", std::nullopt},
    };
    // A table of its own for each case: the embedded engine has been seen
    // to hang, under load, on a table dropped and created again by one
    // attachment.
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.literal);
        const std::string table = "V" + std::to_string(number++);
        ASSERT_EQ(Run(("CREATE TABLE " + table + " (X " + c.type + ")").c_str()), er_ok);
        ASSERT_EQ(Run(("INSERT INTO " + table + " VALUES (" + c.literal + ")").c_str()), er_ok);
        const std::vector<std::string> expected = StoredCells(Select(("SELECT X FROM " + table).c_str()));
        ASSERT_EQ(Run(("DELETE FROM " + table).c_str()), er_ok);
        ASSERT_TRUE(m_Session.StartTransaction());
        auto statement = Prepare(("INSERT INTO " + table + " VALUES (?)").c_str());
        ASSERT_NE(statement, nullptr);
        EXPECT_EQ(m_Session.ExecutePrepared(*statement, {c.parameter}), er_ok);
        m_Session.FreeStatement(statement);
        EXPECT_EQ(statement, nullptr);
        ASSERT_EQ(m_Session.CommitTransaction(), er_ok);
        EXPECT_EQ(StoredCells(Select(("SELECT X FROM " + table).c_str())), expected);
    }
}

// A parameter that the column refuses fails its execution like the INSERT
// text would (same code, the same record); a unique index's refusal has its
// own code. The transaction and the statement stay usable for the next row.
TEST_F(PreparedStatementTest, ARefusedRowIsLoggedAndTheNextOneStillRuns) {
    ASSERT_EQ(Run("CREATE TABLE T (ID INTEGER, NAME VARCHAR(3))"), er_ok);
    ASSERT_EQ(Run("CREATE UNIQUE INDEX T_ID ON T (ID)"), er_ok);
    std::filesystem::resize_file(m_Dir / "database_fb.log", 2);
    ASSERT_TRUE(m_Session.StartTransaction());
    for (const char* refused : {"INSERT INTO T VALUES (1, \"long\")", "INSERT INTO T VALUES (4294967295, \"ok\")",
                                "INSERT INTO T VALUES (\"x\", \"ok\")"}) {
        EXPECT_EQ(m_Session.QueryTransaction(GSString(refused), m_Table), er_execute_failed) << refused;
    }
    const auto literalRecords = ErrorRecords();
    ASSERT_EQ(literalRecords.size(), 3u);
    std::filesystem::resize_file(m_Dir / "database_fb.log", 2);

    auto statement = Prepare("INSERT INTO T VALUES (?, ?)");
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(statement->ParameterCount(), 2u);
    struct Row {
        std::vector<GTextParameter> parameters;
        EError result;
    };
    const Row rows[] = {
        {{"1", "long"}, er_execute_failed},
        {{"4294967295", "ok"}, er_execute_failed},
        {{"x", "ok"}, er_execute_failed},
        {{"2", "ok"}, er_ok},
        {{"2", "dup"}, er_duplicate_key},
        {{"3", std::nullopt}, er_ok},
        {{"4", ""}, er_ok},
    };
    for (const auto& row : rows)
        EXPECT_EQ(m_Session.ExecutePrepared(*statement, row.parameters), row.result);
    const auto records = ErrorRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(records.begin(), records.begin() + 3), literalRecords);
    for (const auto& record : records)
        EXPECT_TRUE(EndsWith(record, " while executing query")) << record;
    statement.reset();
    ASSERT_EQ(m_Session.CommitTransaction(), er_ok);
    EXPECT_EQ(
        StoredCells(Select("SELECT ID, NAME FROM T ORDER BY ID")),
        (std::vector<std::string>{std::string("\x02\0\0\0", 4), std::string("ok\0", 3), std::string("\x03\0\0\0", 4),
                                  "<null>", std::string("\x04\0\0\0", 4), std::string(3, '\0')}));
}

// Texts longer than the room a parameter had so far are stored whole; one
// that the 16-bit length cannot count is refused before anything is sent,
// and so is a wrong number of parameters.
TEST_F(PreparedStatementTest, LongTextsAreStoredWholeOrRefused) {
    ASSERT_EQ(Run("CREATE TABLE T (ID INTEGER, NAME VARCHAR(32000))"), er_ok);
    ASSERT_TRUE(m_Session.StartTransaction());
    auto statement = Prepare("INSERT INTO T VALUES (?, ?)");
    ASSERT_NE(statement, nullptr);
    const std::string texts[] = {"a", std::string(17, 'b'), std::string(1000, 'c'), "d", std::string(32000, 'e')};
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(m_Session.ExecutePrepared(*statement, {std::to_string(i), texts[i]}), er_ok) << i;
    }
    std::filesystem::resize_file(m_Dir / "database_fb.log", 2);
    const std::string tooLong(32768, 'f');
    EXPECT_EQ(m_Session.ExecutePrepared(*statement, {"9", tooLong}), er_execute_failed);
    EXPECT_EQ(m_Session.ExecutePrepared(*statement, {"9"}), er_execute_failed);
    EXPECT_EQ(ErrorRecords(),
              (std::vector<std::string>{"A parameter text is longer than 32767 bytes while executing query",
                                        "The parameters do not match the prepared statement while executing query"}));
    statement.reset();
    ASSERT_EQ(m_Session.CommitTransaction(), er_ok);
    const GTable& stored = Select("SELECT NAME FROM T ORDER BY ID");
    ASSERT_EQ(stored.RowCount(), std::size(texts));
    for (std::uint32_t r = 0; r < stored.RowCount(); ++r) {
        const GCell* cell = stored.Row(r)->Cell(0);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(cell->Data())), texts[r]) << r;
    }
}

// Text for UTF8 columns of each kind: valid UTF-8 is stored as it is and
// counted in characters, a byte sequence that is not UTF-8 is refused
// rather than stored in part.
TEST_F(PreparedStatementTest, TextForUnicodeColumnsIsStoredExactlyOrRefused) {
    ASSERT_EQ(Run("CREATE TABLE T (ID INTEGER, V VARCHAR(2) CHARACTER SET UTF8, C CHAR(2) CHARACTER SET UTF8, "
                  "B BLOB SUB_TYPE TEXT CHARACTER SET UTF8)"),
              er_ok);
    ASSERT_TRUE(m_Session.StartTransaction());
    auto statement = Prepare("INSERT INTO T VALUES (?, ?, ?, ?)");
    ASSERT_NE(statement, nullptr);
    const std::string two = "\xCA\xA4\xF0\x9F\x98\x80";  // U+02A4 U+1F600
    EXPECT_EQ(m_Session.ExecutePrepared(*statement, {"1", two, two, two}), er_ok);
    const std::string longer(600, 'x');  // grows the text room past the column's bytes
    EXPECT_EQ(m_Session.ExecutePrepared(*statement, {"2", "ab", "cd", longer}), er_ok);
    for (const char* bad : {"\xFF", "a\xC3", "\xED\xA0\x80", "\xC0\x80"}) {
        for (int column = 1; column < 4; ++column) {
            std::vector<GTextParameter> row = {"9", "a", "b", "c"};
            row[static_cast<std::size_t>(column)] = std::string_view(bad);
            EXPECT_EQ(m_Session.ExecutePrepared(*statement, row), er_execute_failed) << column << " " << bad;
        }
    }
    EXPECT_EQ(m_Session.ExecutePrepared(*statement, {"9", "abc", "a", "b"}), er_execute_failed);
    statement.reset();
    ASSERT_EQ(m_Session.CommitTransaction(), er_ok);
    const GTable& stored = Select("SELECT V, C, B FROM T ORDER BY ID");
    std::vector<std::string> texts;
    for (std::uint32_t r = 0; r < stored.RowCount(); ++r) {
        for (std::uint32_t c = 0; c < stored.ColCount(); ++c)
            texts.emplace_back(*stored.Row(r)->Cell(c)->Bytes());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{two, two, two, "ab", "cd", longer}));
}

// The observer sees the prepared text once and every execution with its
// parameters written as literals.
TEST_F(PreparedStatementTest, TheObserverSeesThePreparedTextAndEachExecution) {
    ASSERT_EQ(Run("CREATE TABLE T (ID INTEGER, NAME VARCHAR(10))"), er_ok);
    ASSERT_TRUE(m_Session.StartTransaction());
    std::vector<std::string> seen;
    Orvane::DB::SetStatementObserver([&](std::string_view text) { seen.emplace_back(text); });
    auto statement = Prepare("INSERT INTO T VALUES (?, ?)");
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(m_Session.ExecutePrepared(*statement, {"7", "it's ?"}), er_ok);
    EXPECT_EQ(m_Session.ExecutePrepared(*statement, {"8", std::nullopt}), er_ok);
    Orvane::DB::SetStatementObserver(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"INSERT INTO T VALUES (?, ?)",
                                              "<execute> INSERT INTO T VALUES ('7', 'it''s ?')",
                                              "<execute> INSERT INTO T VALUES ('8', NULL)"}));
}

// Preparing needs a database and a transaction; a statement the server
// refuses gives no statement and one record; a zero byte never reaches it.
TEST_F(PreparedStatementTest, PrepareFailures) {
    std::unique_ptr<GPreparedStatement> statement;
    EXPECT_EQ(m_Session.PrepareStatement(GSString("INSERT INTO T VALUES (?)"), statement), er_no_transaction);
    EXPECT_TRUE(ErrorRecords().empty());
    ASSERT_TRUE(m_Session.StartTransaction());
    EXPECT_EQ(m_Session.PrepareStatement(GSString("INSERT INTO MISSING VALUES (?)"), statement), er_execute_failed);
    EXPECT_EQ(statement, nullptr);
    auto records = ErrorRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(EndsWith(records[0], " while executing query")) << records[0];
    EXPECT_EQ(m_Session.PrepareStatement(GSString(std::string("INSERT INTO T VALUES (?)\0; DROP", 31)), statement),
              er_invalid_query);
    EXPECT_EQ(statement, nullptr);
    m_Session.RollbackTransaction();
    EXPECT_EQ(m_Session.DetachDatabase(), er_ok);
    EXPECT_EQ(m_Session.PrepareStatement(GSString("INSERT INTO T VALUES (?)"), statement), er_not_attached);
}

}  // namespace
