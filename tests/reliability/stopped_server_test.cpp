// A server that stops answering (its process stopped with SIGSTOP): an
// attach returns after the connect timeout, and a load that waits on the
// server returns once another thread cancels it. The server runs on when
// each test ends, failed or not. These tests stop the one server that the
// whole run uses, so they run alone (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "db/gfirebird.h"
#include <orvane/db/session_settings.h>
#include "db/statement_observer.h"
#include "server_process.h"
#include "temp_dir.h"
#include "test_database.h"

namespace {

using namespace Orvane::DB;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Orvane::Vendra::GSString;
using TestSupport::StoppedProcess;

constexpr auto kConnectTimeout = 3s;
// What a bounded wait may take here at most: the bound itself is seconds,
// the margin is for a slow machine.
constexpr auto kGenerousBound = 30s;

double SecondsSince(Clock::time_point in_Start) {
    return std::chrono::duration<double>(Clock::now() - in_Start).count();
}

class StoppedServer : public testing::Test {
protected:
    void SetUp() override {
        if (!TestSupport::UsingServer()) {
            GTEST_SKIP() << "needs a Firebird server (ORVANE_TEST_DB_HOST)";
        }
        m_Server = TestSupport::ServerProcessId();
        ASSERT_GT(m_Server, 1) << "the server's process cannot be found (its listening socket is not visible)";
        ASSERT_TRUE(SessionSettings::SetConnectTimeout(kConnectTimeout));
        ASSERT_EQ(m_Session.CreateDatabase(GSString(m_Path.c_str())), er_ok);
        ASSERT_EQ(m_Session.AttachDatabase(GSString(m_Path.c_str())), er_ok);
        GTable table;
        ASSERT_EQ(m_Session.QueryOwnTransaction(GSString("CREATE TABLE T (ID INTEGER)"), table), er_ok);
        ASSERT_EQ(m_Session.QueryOwnTransaction(GSString("INSERT INTO T VALUES (1)"), table), er_ok);
    }

    void TearDown() override {
        SetStatementObserver(nullptr);
        SessionSettings::Reset();
        static_cast<void>(m_Session.DetachDatabase());  // the stopped server may have cut it off
    }

    TestSupport::ScopedTempDir m_Dir;
    std::string m_Path = TestSupport::DatabasePath(m_Dir.path(), "stopped.fdb");
    pid_t m_Server = -1;
    GFirebird m_Session;
};

// Through the server's path, and through the path without a host while the
// server holds the file: the embedded open fails and the client library then
// tries the server on the local machine's default port.
TEST_F(StoppedServer, AnAttachReturnsWithinTheConnectTimeout) {
    struct Case {
        const char* name;
        std::string path;
    };
    std::vector<Case> cases = {{"server path", m_Path}};
    if (TestSupport::ServerOnDefaultPort()) {
        cases.push_back({"path without a host", (m_Dir / "stopped.fdb").string()});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GFirebird other;
        const StoppedProcess stop(m_Server);
        ASSERT_TRUE(stop.Stopped());
        const auto start = Clock::now();
        EXPECT_EQ(other.AttachDatabase(GSString(c.path.c_str())), er_unknown);
        const double took = SecondsSince(start);
        std::printf("[ stopped server ] attach (%s) returned after %.2f s (connect timeout %lld s)\n", c.name, took,
                    static_cast<long long>(kConnectTimeout.count()));
        EXPECT_LT(took, std::chrono::duration<double>(kGenerousBound).count());
        EXPECT_FALSE(other.LastFailure().empty());
    }
    // Running again, the server takes the attach.
    GFirebird other;
    EXPECT_EQ(other.AttachDatabase(GSString(m_Path.c_str())), er_ok);
}

// A load whose call waits on the stopped server: when it starts a
// transaction, when it prepares, while the server runs the statement, and
// when it commits. The first cancel request (a raise) cannot reach a server
// that does not run; the second aborts the connection, the load returns with
// an error and the session is detached. Once the server runs again the
// session attaches again and finds the table as it was.
TEST_F(StoppedServer, ALoadReturnsAfterCancel) {
    constexpr const char* kLoad = "SELECT ID FROM T";
    constexpr const char* kSlowLoad = "SELECT COUNT(*) FROM T, RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D";
    struct Case {
        const char* name;
        const char* sql;
        const char* event;    // the observer's text at which the server is stopped
        bool stopAfterEvent;  // stopped a little after the event instead, while the server runs the statement
    };
    const Case cases[] = {
        {"start", kLoad, "<start>", false},
        {"prepare", kLoad, kLoad, false},
        {"running", kSlowLoad, kSlowLoad, true},
        {"commit", kLoad, "<commit>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<StoppedProcess> stop;
        std::atomic<bool> reached{false};
        SetStatementObserver([&](std::string_view in_Text) {
            if (reached || in_Text != c.event)
                return;
            if (!c.stopAfterEvent)
                stop.emplace(m_Server);
            reached = true;
        });
        std::future<EError> load = std::async(std::launch::async, [&] {
            GTable table;
            return m_Session.QueryOwnTransaction(GSString(c.sql), table);
        });
        for (auto waited = 0ms; !reached && waited < 10s; waited += 10ms)
            std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(reached);
        std::this_thread::sleep_for(500ms);
        if (c.stopAfterEvent)
            stop.emplace(m_Server);
        ASSERT_TRUE(stop->Stopped());
        EXPECT_NE(load.wait_for(500ms), std::future_status::ready) << "the load did not wait on the stopped server";

        const auto raised = Clock::now();
        EXPECT_TRUE(m_Session.CancelOperation());
        const bool endedByRaise = load.wait_for(2s) == std::future_status::ready;
        const auto aborted = Clock::now();
        if (!endedByRaise) {
            EXPECT_TRUE(m_Session.CancelOperation());
        }
        if (load.wait_for(kGenerousBound) != std::future_status::ready) {
            stop.reset();
            load.wait();
            FAIL() << "the load did not return after the abort";
        }
        const double sinceRaise = SecondsSince(raised);
        const double sinceAbort = endedByRaise ? 0.0 : SecondsSince(aborted);
        const EError result = load.get();
        std::printf("[ stopped server ] %s: %s; returned %.2f s after the raise, %.2f s after the abort: %u, %s\n",
                    c.name, endedByRaise ? "the raise ended it" : "the raise did not end it in 2 s", sinceRaise,
                    sinceAbort, static_cast<unsigned>(result), m_Session.LastFailure().c_str());
        EXPECT_NE(result, er_ok);
        EXPECT_NE(m_Session.LastFailure().find("connection"), std::string::npos) << m_Session.LastFailure();
        EXPECT_FALSE(m_Session.CancelOperation());
        EXPECT_EQ(m_Session.DetachDatabase(), er_not_attached);
        SetStatementObserver(nullptr);
        stop.reset();

        ASSERT_EQ(m_Session.AttachDatabase(GSString(m_Path.c_str())), er_ok);
        GTable table;
        ASSERT_EQ(m_Session.QueryOwnTransaction(GSString(kLoad), table), er_ok);
        EXPECT_EQ(table.RowCount(), 1u);
    }
}

}  // namespace
