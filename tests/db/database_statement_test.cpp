// Statements that create or drop a database: refused whatever white space
// and comments separate their words, exactly as far as Firebird itself reads
// them as such.

#include <gtest/gtest.h>

#include <ibase.h>

#include <filesystem>
#include <string>

#include "database_fixture.h"
#include "db/database_statement.h"
#include "log_records.h"

namespace {

using namespace Orvane::DB;
using DbTest::ErrorRecords;
using Orvane::Vendra::GSString;

struct Case {
    const char* sql;  // "FILE" stands for a file name in the test's directory
    EDatabaseStatement expected;
};

// Every form here was tried on the client library and the engine: the
// create cases make a file (or, for a comment right between the two words,
// are taken by the server as a CREATE DATABASE that does nothing), the others
// are refused by Firebird itself.
const Case kCreateForms[] = {
    {"CREATE DATABASE 'FILE'", ds_create},
    {"create\tdatabase 'FILE'", ds_create},
    {"CREATE\nDATABASE 'FILE'", ds_create},
    {"CREATE\r\nDATABASE 'FILE'", ds_create},
    {"CREATE  DATABASE 'FILE'", ds_create},
    {" CREATE DATABASE 'FILE'", ds_create},
    {"-- x\nCREATE DATABASE 'FILE'", ds_create},
    {"/* x */CREATE DATABASE 'FILE'", ds_create},
    {"/* a */ -- b\n\t CREATE /* c */ DATABASE 'FILE' PAGE_SIZE 8192", ds_create},
    {"CREATE SCHEMA 'FILE'", ds_create},
    {"Create Schema \"FILE\"", ds_create},
    {"CREATE DATABASE'FILE'", ds_create},
    {"CRE/**/ATE DATABASE 'FILE'", ds_create},  // the client deletes comments
    {"CREATE DATA--x\nBASE 'FILE'", ds_create},
    {"CREATE/**/DATABASE 'FILE'", ds_create},  // the server's parser separates at comments
    {"CREATE--x\nSCHEMA 'FILE'", ds_create},
    {"CREATE\fDATABASE 'FILE'", ds_none},  // form feed and vertical tab are not white space
    {"CREATE\vDATABASE 'FILE'", ds_none},
    {"CREATE\xa0"
     "DATABASE 'FILE'",
     ds_none},
    {"CREATE(DATABASE 'FILE'", ds_none},
    {"CREATE DATABASEX 'FILE'", ds_none},
    {"CREATE \"DATABASE\" 'FILE'", ds_none},
    {"-- x\rCREATE DATABASE 'FILE'", ds_none},  // only a line feed ends a line comment
    {"CREATE /* DATABASE 'FILE'", ds_none},
    {";CREATE DATABASE 'FILE'", ds_none},
    {"-CREATE DATABASE 'FILE'", ds_none},
};

std::string WithFile(const char* in_Sql, const std::string& in_File) {
    std::string sql = in_Sql;
    const std::size_t at = sql.find("FILE");
    return at == std::string::npos ? sql : sql.replace(at, 4, in_File);
}

TEST(DatabaseStatementTest, WordsAsFirebirdReadsThem) {
    for (const Case& c : kCreateForms) {
        EXPECT_EQ(DatabaseStatementOf(c.sql), c.expected) << c.sql;
    }
    const Case drops[] = {
        {"DROP DATABASE", ds_drop},
        {"drop\tdatabase", ds_drop},
        {"/**/DROP\nDATABASE x", ds_drop},
        {"DR/**/OP DATABASE", ds_drop},
        {"DROP SCHEMA", ds_none},  // no synonym for a drop
        {"DROP DATABASES", ds_none},
        {"DROP TABLE DATABASE", ds_none},
        {"", ds_none},
        {"CREATE", ds_none},
        {"/*", ds_none},
        {"--", ds_none},
    };
    for (const Case& c : drops) {
        EXPECT_EQ(DatabaseStatementOf(c.sql), c.expected) << c.sql;
    }
}

// Runs each form through the client library as it would run it for a session
// (without an attachment, which is how the library itself creates a file,
// and inside an attached transaction) and checks that exactly the forms read
// as CREATE DATABASE have an effect.
TEST(DatabaseStatementTest, FirebirdCreatesExactlyTheFormsReadAsCreate) {
    TestSupport::ScopedTempDir dir;
    const std::string own = TestSupport::DatabasePath(dir.path(), "own.fdb");
    GFirebird creator;
    ASSERT_EQ(creator.CreateDatabase(GSString(own.c_str())), er_ok);
    int index = 0;
    for (const Case& c : kCreateForms) {
        SCOPED_TRACE(c.sql);
        const std::string name = "f" + std::to_string(index++) + ".fdb";
        const std::string sql = WithFile(c.sql, TestSupport::DatabasePath(dir.path(), name));
        ISC_STATUS_ARRAY status{};
        isc_db_handle db = 0;
        isc_tr_handle tr = 0;
        const bool createdAlone = isc_dsql_execute_immediate(status, &db, &tr, 0, sql.c_str(), 1, nullptr) == 0;
        EXPECT_EQ(createdAlone, std::filesystem::exists(dir / name));
        if (db != 0) {
            isc_commit_transaction(status, &tr);
            isc_detach_database(status, &db);
        }
        std::filesystem::remove(dir / name);

        ASSERT_EQ(isc_attach_database(status, 0, own.c_str(), &db, 0, nullptr), 0);
        ASSERT_EQ(isc_start_transaction(status, &tr, 1, &db, 0, nullptr), 0);
        isc_db_handle attached = db;
        const bool taken = isc_dsql_execute_immediate(status, &db, &tr, 0, sql.c_str(), 1, nullptr) == 0;
        if (db != attached) {
            isc_detach_database(status, &db);  // the new file's attachment
        }
        isc_rollback_transaction(status, &tr);
        isc_detach_database(status, &attached);
        EXPECT_EQ(createdAlone || taken, c.expected == ds_create);
    }
}

class RefusedDatabaseStatementTest : public DbTest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        ASSERT_EQ(Run("CREATE TABLE MARKER (ID INTEGER)"), er_ok);
        std::filesystem::resize_file(m_Dir / "database_fb.log", 2);
    }
};

// The refusal contacts nobody: no file appears and the session still works on
// its own database (before, the client library put the new file's attachment
// in place of the session's and left the first one open).
TEST_F(RefusedDatabaseStatementTest, EveryFormIsRefusedAndTheSessionKeepsItsDatabase) {
    const std::string file = TestSupport::DatabasePath(m_Dir.path(), "other.fdb");
    for (const Case& c : kCreateForms) {
        if (c.expected != ds_create)
            continue;
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(Run(WithFile(c.sql, file).c_str()), er_invalid_query);
        const auto records = ErrorRecords();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0], "A Database cannot be created with SQL commands");
        EXPECT_FALSE(std::filesystem::exists(m_Dir / "other.fdb"));
        EXPECT_EQ(Select("SELECT COUNT(*) FROM MARKER").RowCount(), 1u);
        std::filesystem::resize_file(m_Dir / "database_fb.log", 2);
    }
    for (const char* sql : {"DROP DATABASE", "drop\tdatabase", "/* x */ DROP\n DATABASE other"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(Run(sql), er_invalid_query);
        const auto records = ErrorRecords();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0], "A Database cannot be deleted with SQL commands");
        std::filesystem::resize_file(m_Dir / "database_fb.log", 2);
    }
    EXPECT_TRUE(std::filesystem::exists(m_Dir / "test.fdb"));
}

}  // namespace
