#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <orvane/core/debug_output.h>
#include "database_fixture.h"
#include <orvane/db/session_settings.h>
#include "db/statement_observer.h"
#include "log_records.h"

namespace {

using namespace Orvane::DB;
using DbTest::EndsWith;
using DbTest::ErrorRecords;
using Orvane::Vendra::GSString;

GSString Narrow(const std::string& in_Text) { return GSString(std::string_view(in_Text)); }

TEST(SessionTest, ConstructionEmptiesTheLogFile) {
    TestSupport::ScopedTempDir dir;
    std::ofstream(dir / "database_fb.log") << "left over";
    GFirebird session;
    EXPECT_EQ(std::filesystem::file_size(dir / "database_fb.log"), 2u);
    EXPECT_TRUE(ErrorRecords().empty());
}

TEST(SessionTest, LifecycleAndPreconditions) {
    TestSupport::ScopedTempDir dir;
    const std::string path = TestSupport::DatabasePath(dir.path(), "life.fdb");
    GFirebird session;

    EXPECT_EQ(session.DetachDatabase(), er_not_attached);
    EXPECT_EQ(session.DropDatabase(), er_not_attached);
    EXPECT_FALSE(session.StartTransaction());
    EXPECT_EQ(session.CommitTransaction(), er_ok);
    EXPECT_FALSE(session.RollbackTransaction("nothing open"));

    ASSERT_EQ(session.CreateDatabase(Narrow(path)), er_ok);
    EXPECT_TRUE(std::filesystem::exists(dir / "life.fdb"));
    EXPECT_EQ(session.DetachDatabase(), er_not_attached);  // create leaves the session detached

    ASSERT_EQ(session.AttachDatabase(Narrow(path)), er_ok);
    EXPECT_EQ(session.AttachDatabase(Narrow(path)), er_already_attached);
    EXPECT_EQ(session.CreateDatabase(GSString("other.fdb")), er_already_attached);
    EXPECT_TRUE(session.StartTransaction());
    EXPECT_EQ(session.CommitTransaction(), er_ok);
    EXPECT_EQ(session.DetachDatabase(), er_ok);
    EXPECT_EQ(session.DetachDatabase(), er_not_attached);

    ASSERT_EQ(session.AttachDatabase(Narrow(path)), er_ok);
    EXPECT_EQ(session.DropDatabase(), er_ok);
    EXPECT_FALSE(std::filesystem::exists(dir / "life.fdb"));
    EXPECT_EQ(session.DropDatabase(), er_not_attached);

    EXPECT_TRUE(ErrorRecords().empty());
}

TEST(SessionTest, AttachFailures) {
    TestSupport::ScopedTempDir dir;
    GFirebird session;
    EXPECT_EQ(session.AttachDatabase(GSString("")), er_invalid_file_name);
    // A zero byte would make the client library open another file.
    const std::string cut = TestSupport::DatabasePath(dir.path(), "a.fdb") + std::string(1, '\0') + "b";
    EXPECT_EQ(session.AttachDatabase(Narrow(cut)), er_invalid_file_name);
    EXPECT_EQ(session.AttachDatabase(Narrow(TestSupport::DatabasePath(dir.path(), "missing.fdb"))), er_unknown);

    const auto records = ErrorRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], "Received as args an invalid value for filename");
    EXPECT_EQ(records[1], "Received as args an invalid value for filename");
    EXPECT_TRUE(EndsWith(records[2], " while attach database")) << records[2];
    EXPECT_GT(records[2].size(), std::string(" while attach database").size());
}

TEST(SessionTest, CreateOverAnExistingFileWritesTwoRecords) {
    TestSupport::ScopedTempDir dir;
    const std::string path = TestSupport::DatabasePath(dir.path(), "twice.fdb");
    GFirebird session;
    ASSERT_EQ(session.CreateDatabase(Narrow(path)), er_ok);
    EXPECT_EQ(session.CreateDatabase(Narrow(path)), er_create_database_failed);
    EXPECT_EQ(session.DetachDatabase(), er_not_attached);

    const auto records = ErrorRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], "Database already exists");
    EXPECT_TRUE(EndsWith(records[1], " while creating database")) << records[1];
    // The first database is still there and usable.
    EXPECT_EQ(session.AttachDatabase(Narrow(path)), er_ok);
}

TEST(SessionTest, QuotesInTheFileNameAndSettingsAreDoubled) {
    TestSupport::ScopedTempDir dir;
    // A server checks the password, so only the embedded engine can take a made-up one.
    if (!TestSupport::UsingServer()) {
        SessionSettings::SetPassword("it's \"quoted\"");
    }
    const std::string path = TestSupport::DatabasePath(dir.path(), "a\"b'c.fdb");
    GFirebird session;
    EXPECT_EQ(session.CreateDatabase(Narrow(path)), er_ok);
    EXPECT_TRUE(std::filesystem::exists(dir / "a\"b'c.fdb"));
    EXPECT_EQ(session.AttachDatabase(Narrow(path)), er_ok);
    SessionSettings::Reset();
    EXPECT_TRUE(ErrorRecords().empty());
}

TEST(SessionTest, PasswordNeverReachesLogStderrOrDebugger) {
    TestSupport::ScopedTempDir dir;
    // On a server the real password of the run is the one to look for.
    const std::string password = TestSupport::UsingServer() ? SessionSettings::Password() : "Pw-7d1e'9";
    if (!TestSupport::UsingServer()) {
        SessionSettings::SetPassword(password);
    }
    std::string debugNarrow;
    std::u16string debugWide;
    Orvane::Vendra::SetDebugOutputSinkA([&](std::string_view t) { debugNarrow += t; });
    Orvane::Vendra::SetDebugOutputSink([&](std::u16string_view t) { debugWide += t; });

    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    {
        const std::string path = TestSupport::DatabasePath(dir.path(), "pw.fdb");
        GFirebird session;
        EXPECT_EQ(session.CreateDatabase(Narrow(path)), er_ok);
        EXPECT_EQ(session.CreateDatabase(Narrow(path)), er_create_database_failed);
        EXPECT_EQ(session.CreateDatabase(Narrow(TestSupport::DatabasePath(dir / "no", "dir.fdb"))),
                  er_create_database_failed);
        EXPECT_EQ(session.AttachDatabase(Narrow(TestSupport::DatabasePath(dir.path(), "missing.fdb"))), er_unknown);
        EXPECT_EQ(session.AttachDatabase(Narrow(path)), er_ok);
        GTable table;
        EXPECT_EQ(session.QueryOwnTransaction(GSString("SELECT X FROM NOWHERE"), table), er_prepare_failed);
    }
    const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    Orvane::Vendra::SetDebugOutputSinkA(nullptr);
    Orvane::Vendra::SetDebugOutputSink(nullptr);
    SessionSettings::Reset();

    const std::string log = DbTest::LogText();
    EXPECT_GE(ErrorRecords().size(), 6u);
    ASSERT_FALSE(password.empty());
    // The password, and the part of the CREATE DATABASE text that carries it.
    for (const std::string& fragment : {password, std::string("password '")}) {
        EXPECT_EQ(log.find(fragment), std::string::npos) << log;
        EXPECT_EQ(out.find(fragment), std::string::npos) << out;
        EXPECT_EQ(debugNarrow.find(fragment), std::string::npos) << debugNarrow;
        EXPECT_EQ(GSString(Orvane::Vendra::GString(debugWide)).str().find(fragment), std::string::npos);
    }
}

TEST(SessionTest, SettingsComeFromTheHostThenTheEnvironmentThenDefaults) {
    SessionSettings::Reset();
    ::unsetenv("ISC_USER");
    ::unsetenv("ISC_PASSWORD");
    EXPECT_EQ(SessionSettings::UserName(), "SYSDBA");
    EXPECT_EQ(SessionSettings::Password(), "");
    ::setenv("ISC_USER", "envuser", 1);
    ::setenv("ISC_PASSWORD", "envpass", 1);
    EXPECT_EQ(SessionSettings::UserName(), "envuser");
    EXPECT_EQ(SessionSettings::Password(), "envpass");
    SessionSettings::SetUserName("host");
    SessionSettings::SetPassword("");
    EXPECT_EQ(SessionSettings::UserName(), "host");
    EXPECT_EQ(SessionSettings::Password(), "");
    SessionSettings::Reset();
    ::unsetenv("ISC_USER");
    ::unsetenv("ISC_PASSWORD");
}

TEST(SessionTest, ConnectTimeoutIsBoundedAndReset) {
    using std::chrono::seconds;
    SessionSettings::Reset();
    EXPECT_EQ(SessionSettings::ConnectTimeout(), SessionSettings::kDefaultConnectTimeout);
    EXPECT_TRUE(SessionSettings::SetConnectTimeout(seconds(1)));
    EXPECT_EQ(SessionSettings::ConnectTimeout(), seconds(1));
    for (const seconds refused : {seconds(0), seconds(-5), seconds(3601)}) {
        EXPECT_FALSE(SessionSettings::SetConnectTimeout(refused)) << refused.count();
    }
    EXPECT_EQ(SessionSettings::ConnectTimeout(), seconds(1));
    EXPECT_TRUE(SessionSettings::SetConnectTimeout(seconds(3600)));
    // Every attach passes it; an attach of the embedded engine is not changed by it.
    TestSupport::ScopedTempDir dir;
    const std::string path = TestSupport::DatabasePath(dir.path(), "timeout.fdb");
    GFirebird session;
    ASSERT_EQ(session.CreateDatabase(Narrow(path)), er_ok);
    EXPECT_EQ(session.AttachDatabase(Narrow(path)), er_ok);
    SessionSettings::Reset();
    EXPECT_EQ(SessionSettings::ConnectTimeout(), SessionSettings::kDefaultConnectTimeout);
}

TEST(SessionTest, OverlongCredentialsAreRefusedWithoutShowingThem) {
    TestSupport::ScopedTempDir dir;
    const std::string path = TestSupport::DatabasePath(dir.path(), "long.fdb");
    GFirebird session;
    ASSERT_EQ(session.CreateDatabase(Narrow(path)), er_ok);
    SessionSettings::SetPassword(std::string(256, 'q'));
    EXPECT_EQ(session.AttachDatabase(Narrow(path)), er_unknown);
    SessionSettings::Reset();
    const auto records = ErrorRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].find("qqq"), std::string::npos);
}

class ObservedSessionTest : public DbTest::DatabaseTest {
protected:
    void TearDown() override {
        SetStatementObserver(nullptr);
        DatabaseTest::TearDown();
    }
};

TEST_F(ObservedSessionTest, ObserverSeesStatementsAndEventsInOrder) {
    std::vector<std::string> seen;
    SetStatementObserver([&](std::string_view t) { seen.emplace_back(t); });
    EXPECT_EQ(Run("select count(*) from rdb$relations"), er_ok);
    EXPECT_EQ(Run("COMMIT"), er_invalid_query);
    EXPECT_EQ(m_Session.DetachDatabase(), er_ok);
    EXPECT_EQ(m_Session.AttachDatabase(GSString(m_Path.c_str())), er_ok);
    SetStatementObserver(nullptr);
    EXPECT_EQ(Run("SELECT 1 FROM RDB$DATABASE"), er_ok);

    const std::vector<std::string> expected = {
        "<start>", "select count(*) from rdb$relations", "<commit>", "<start>", "COMMIT", "<rollback>", "<detach>",
        "<attach>"};
    EXPECT_EQ(seen, expected);
}

using TransactionTest = DbTest::DatabaseTest;

TEST_F(TransactionTest, CommitRefusedForADuplicateKeepsTheTransaction) {
    ASSERT_EQ(Run("CREATE TABLE T (A INTEGER)"), er_ok);
    ASSERT_TRUE(m_Session.StartTransaction());
    ASSERT_EQ(m_Session.QueryTransaction(GSString("INSERT INTO T VALUES (1)"), m_Table), er_ok);
    ASSERT_EQ(m_Session.QueryTransaction(GSString("INSERT INTO T VALUES (1)"), m_Table), er_ok);
    ASSERT_EQ(m_Session.QueryTransaction(GSString("CREATE UNIQUE INDEX U ON T (A)"), m_Table), er_ok);
    EXPECT_EQ(m_Session.CommitTransaction(), er_duplicate_key);

    // Still in the transaction: statements run, and the rollback has something to undo.
    EXPECT_EQ(m_Session.QueryTransaction(GSString("SELECT A FROM T"), m_Table), er_ok);
    EXPECT_EQ(m_Table.RowCount(), 2u);
    EXPECT_TRUE(m_Session.RollbackTransaction());
    EXPECT_FALSE(m_Session.RollbackTransaction());
    EXPECT_EQ(m_Session.QueryTransaction(GSString("SELECT A FROM T"), m_Table), er_no_transaction);
    EXPECT_TRUE(ErrorRecords().empty());
    EXPECT_EQ(Select("SELECT A FROM T").RowCount(), 0u);
}

TEST_F(TransactionTest, RollbackLogsOnlyWithAContext) {
    ASSERT_TRUE(m_Session.StartTransaction());
    EXPECT_TRUE(m_Session.RollbackTransaction());
    EXPECT_TRUE(ErrorRecords().empty());
    ASSERT_TRUE(m_Session.StartTransaction());
    EXPECT_TRUE(m_Session.RollbackTransaction("testing"));
    const auto records = ErrorRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(EndsWith(records[0], " while testing")) << records[0];
}

// The last failure holds every message of the engine's status, while the log
// keeps its first message as before; a statement the session refuses itself
// keeps its own text through the rollback that follows.
TEST_F(TransactionTest, LastFailureHoldsEveryMessage) {
    EXPECT_EQ(m_Session.LastFailure(), "");
    EXPECT_EQ(Run("SELECT X FROM NOWHERE"), er_prepare_failed);
    const std::string failure = m_Session.LastFailure();
    EXPECT_EQ(failure.rfind("Dynamic SQL Error; SQL error code = -204; Table unknown; NOWHERE; ", 0), 0u) << failure;
    EXPECT_TRUE(EndsWith(failure, " while preparing transaction")) << failure;
    const auto records = ErrorRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], "Dynamic SQL Error while preparing transaction");

    EXPECT_EQ(Run("COMMIT"), er_invalid_query);
    EXPECT_EQ(m_Session.LastFailure(), "An invalid query has been given to Execute_Query function");
    m_Session.ClearLastFailure();
    EXPECT_EQ(m_Session.LastFailure(), "");
    EXPECT_EQ(Run("SELECT 1 FROM RDB$DATABASE"), er_ok);
    EXPECT_EQ(m_Session.LastFailure(), "");
}

}  // namespace
