// Cancelling from another thread while the session works: a raise ends a
// running statement and leaves the session usable; requests at any moment,
// also while the session attaches and detaches, are safe.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "database_fixture.h"
#include "db/statement_observer.h"

namespace {

using namespace Orvane::DB;
using namespace std::chrono_literals;
using Orvane::Vendra::GSString;

// Runs for minutes on any engine unless it is cancelled.
constexpr const char* kSlowCount = "SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D";

class CancelTest : public DbTest::DatabaseTest {
protected:
    void TearDown() override {
        SetStatementObserver(nullptr);
        DatabaseTest::TearDown();
    }
};

TEST_F(CancelTest, ARaiseEndsARunningStatementAndTheSessionStaysUsable) {
    EXPECT_FALSE(m_Session.CancelOperation());  // nothing under way
    std::atomic<bool> sent{false};
    SetStatementObserver([&](std::string_view in_Text) {
        if (in_Text == kSlowCount)
            sent = true;
    });
    std::future<EError> load = std::async(std::launch::async, [&] { return Run(kSlowCount); });
    for (auto waited = 0ms; !sent && waited < 10s; waited += 10ms)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(sent);
    // The engine answers "nothing to cancel" until the statement runs.
    std::this_thread::sleep_for(300ms);
    const auto asked = std::chrono::steady_clock::now();
    bool raised = false;
    for (auto waited = 0ms; !raised && waited < 10s; waited += 100ms) {
        raised = m_Session.CancelOperation();
        if (!raised)
            std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(raised);
    if (load.wait_for(60s) != std::future_status::ready) {
        m_Session.CancelOperation();  // abort, so that the thread ends
        FAIL() << "the raise did not end the statement";
    }
    const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    std::printf("[ cancel ] statement ended %.3f s after the raise\n", took);
    const EError result = load.get();
    std::printf("[ cancel ] result %u\n", static_cast<unsigned>(result));
    EXPECT_NE(result, er_ok);
    EXPECT_NE(m_Session.LastFailure().find("operation was cancelled"), std::string::npos)
        << "[" << m_Session.LastFailure() << "]";

    SetStatementObserver(nullptr);
    EXPECT_EQ(Select("SELECT 1 FROM RDB$DATABASE").RowCount(), 1u);
    EXPECT_FALSE(m_Session.CancelOperation());
}

// Requests from another thread without pause while the owning thread
// attaches, runs statements and detaches: whatever each step returns, nothing
// crashes or hangs, and the session ends in a state it can go on from.
TEST(CancelRequests, AtAnyMomentAreSafe) {
    TestSupport::ScopedTempDir dir;
    const std::string path = TestSupport::DatabasePath(dir.path(), "busy.fdb");
    GFirebird session;
    ASSERT_EQ(session.CreateDatabase(GSString(path.c_str())), er_ok);
    std::atomic<bool> done{false};
    std::atomic<int> accepted{0};
    std::thread canceller([&] {
        while (!done) {
            if (session.CancelOperation())
                ++accepted;
            std::this_thread::sleep_for(1ms);
        }
    });
    // What each call gives depends on where the cancel meets it; the test is
    // that none crashes or hangs.
    for (int i = 0; i < 20; ++i) {
        static_cast<void>(session.AttachDatabase(GSString(path.c_str())));
        GTable table;
        static_cast<void>(
            session.QueryOwnTransaction(GSString("SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B"), table));
        static_cast<void>(session.DetachDatabase());
    }
    done = true;
    canceller.join();
    std::printf("[ cancel ] %d requests accepted\n", accepted.load());
    static_cast<void>(session.DetachDatabase());
    ASSERT_EQ(session.AttachDatabase(GSString(path.c_str())), er_ok);
    GTable table;
    EXPECT_EQ(session.QueryOwnTransaction(GSString("SELECT 1 FROM RDB$DATABASE"), table), er_ok);
    EXPECT_EQ(session.DetachDatabase(), er_ok);
}

}  // namespace
