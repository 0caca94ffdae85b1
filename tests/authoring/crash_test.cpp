// The crash proof: a child process runs a save and is killed at each of its
// statement and transaction events in turn, and again at spread delays
// inside each of its commits (Firebird does not make a commit that drops or
// creates a table atomic under a kill). Whatever the point, the file opens
// from outside, and opening it again with the library finds the table's
// complete old contents or its complete new contents, the other tables as
// they were, and nothing else left over.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <algorithm>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "crash_scenarios.h"

namespace Platform = Orvane::Platform;

namespace AuthoringTest {
namespace {

// Delays after the start of a commit at which the child is killed: the
// small commits of a save take a few milliseconds.
constexpr long kDelaysInsideCommit[] = {0, 250, 500, 1000, 1500, 2000, 3000, 5000, 8000};

enum class ChildEnd { killed, completed, other };

// Runs the child; how it ended.
ChildEnd RunChild(const std::string& path, int killAt, const std::string& scenario, long delay = -1) {
    std::string command = std::string(SAVE_CRASH_CHILD) + " '" + path + "' " + std::to_string(killAt) + " " + scenario;
    if (delay >= 0)
        command += " " + std::to_string(delay);
    command += " > /dev/null 2> child-stderr.txt";
    const int status = std::system(command.c_str());
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return ChildEnd::killed;
    // system() runs the child under a shell, which reports a killed child
    // as 128 + the signal number.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL)
        return ChildEnd::killed;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return ChildEnd::completed;
    std::ifstream errors("child-stderr.txt");
    const std::string text((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    ADD_FAILURE() << "the child ended with status " << status << ": " << text;
    return ChildEnd::other;
}

// The snapshot with its rows in a fixed order: a table gets its rows again
// after a commit cut inside, and Firebird then stores them in other places,
// so that a load may give them in another order.
std::string RowsSorted(const std::string& in_Snapshot) {
    std::vector<std::string> lines;
    std::istringstream in(in_Snapshot);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::vector<std::string> rows;
    for (const auto& line : lines) {
        if (line.find(';') != std::string::npos)
            rows.push_back(line);
    }
    std::sort(rows.begin(), rows.end());
    std::string out;
    size_t next = 0;
    for (const auto& line : lines)
        out += (line.find(';') != std::string::npos ? rows[next++] : line) + "\n";
    return out;
}

// Through a server, a killed client's attachment lives on until the server
// has finished what it was doing for it (a commit that the client did not
// see end, for one); its save is not this attachment's to recover until
// then. Waits until no other attachment uses the file; one that is still
// there after two minutes fails the cut, since what a reader sees then is
// the killed save still under way, not what the save left.
void WaitForOtherAttachments(const std::string& path) {
    if (!TestSupport::UsingServer()) {
        return;
    }
    for (int i = 0; i < 1200; ++i) {
        GAuthoring db(Platform::FromUtf8(path));
        if (QueryText(db,
                      u"SELECT CAST(COUNT(*) AS VARCHAR(10)) FROM MON$ATTACHMENTS WHERE "
                      u"MON$ATTACHMENT_ID<>CURRENT_CONNECTION AND MON$SYSTEM_FLAG=0") == "0\n") {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << "the killed client's attachment is still on the server after 120 s";
}

std::string Contents(const std::string& path, bool hasTable) {
    GAuthoring db(Platform::FromUtf8(path));
    const auto names = db.TableNames();
    if (!hasTable && std::find(names.begin(), names.end(), u"ITEMS") == names.end())
        return "<no table>";
    return RowsSorted(Snapshot(db, u"ITEMS"));
}

class CrashTest : public ::testing::TestWithParam<CrashScenario> {
protected:
    void SetUp() override {
        m_Scenario = GetParam().name;
        m_Dir = std::make_unique<TestSupport::ScopedTempDir>();
        const std::string reference = TestSupport::DatabasePath(m_Dir->path(), "reference.fdb");
        {
            auto db = MakeOld(reference);
            ASSERT_NE(db, nullptr);
            if (GetParam().hasOldTable)
                m_Old = RowsSorted(Snapshot(*db, u"ITEMS"));
            m_Other = Snapshot(*db, u"OTHER");
            SaveNewContents(*db, m_Scenario);
            m_New = RowsSorted(Snapshot(*db, u"ITEMS"));
        }
        const std::string events = TestSupport::DatabasePath(m_Dir->path(), "events.fdb");
        MakeOld(events);
        m_Events = EventsOf(SAVE_CRASH_CHILD, events, m_Scenario);
        ASSERT_NE(m_Old, m_New);
        ASSERT_FALSE(m_Events.empty());
    }

    // A database with the old table and another table the save must not
    // touch.
    std::unique_ptr<GAuthoring> MakeOld(const std::string& path) {
        std::unique_ptr<GAuthoring> db;
        if (GetParam().dialect == 3) {
            MakeIsqlDatabase(path, 3, "");
            db = std::make_unique<GAuthoring>(Platform::FromUtf8(path));
        } else {
            db = GAuthoring::Create(Platform::FromUtf8(path));
        }
        if (db == nullptr)
            return db;
        SaveOldContents(*db, m_Scenario);
        db->Save(MakeTable(u"OTHER", {{u"A", DataType::Int32}}, {{Value(int32_t{1})}, {Value(int32_t{2})}}), nullptr);
        return db;
    }

    // One cut: a fresh file, the child killed as told, a look from outside,
    // then the library's view. True when the child was killed.
    bool Cut(int killAt, long delay, const std::string& where) {
        SCOPED_TRACE(where);
        // A file of its own for every cut: a server keeps a killed client's
        // attachment, and with it the file of that name, open for a while.
        const std::string path = TestSupport::DatabasePath(m_Dir->path(), "crash" + std::to_string(++m_Files) + ".fdb");
        MakeOld(path);
        const ChildEnd end = RunChild(path, killAt, m_Scenario, delay);
        EXPECT_NE(end, ChildEnd::other);
        // From outside, before the library opens it again: the engine
        // attaches to the file and reads the catalog and the other table.
        // The first attach after a kill has been seen to wait in the engine
        // for good under load (it is killed after a minute), or to refuse a
        // lock table the killed process was making ("inconsistent lock
        // table"); the attach after it then works. Those are counted; a
        // damaged file is not.
        if (!TestSupport::UsingServer()) {
            const std::string look = Isql(path,
                                          "SET LIST ON;\nSELECT COUNT(*) AS OTHERS FROM OTHER;\n"
                                          "SELECT COUNT(*) AS RELATIONS FROM RDB$RELATIONS;\n");
            EXPECT_EQ(look.find("corrupt"), std::string::npos) << look;
            EXPECT_EQ(look.find("consistency check"), std::string::npos) << look;
            if (look.find("Killed") != std::string::npos || look.find("lock manager error") != std::string::npos ||
                look.empty()) {
                ++m_EngineWaits;
            } else {
                EXPECT_NE(look.find("OTHERS                          2"), std::string::npos) << look;
                EXPECT_NE(look.find("RELATIONS"), std::string::npos) << look;
            }
        }
        WaitForOtherAttachments(path);
        const std::string contents = Contents(path, GetParam().hasOldTable);
        if (end == ChildEnd::completed) {
            EXPECT_EQ(contents, m_New) << "uncut save";
        } else if (contents == m_Old) {
            ++m_SawOld;
        } else {
            EXPECT_EQ(contents, m_New);
            ++m_SawNew;
        }
        {
            GAuthoring db(Platform::FromUtf8(path));
            EXPECT_EQ(Snapshot(db, u"OTHER"), m_Other);
            EXPECT_EQ(Leftovers(db), "");
        }
        std::filesystem::remove(m_Dir->path() / ("crash" + std::to_string(m_Files) + ".fdb"));
        return end == ChildEnd::killed;
    }

    std::string m_Scenario;
    std::unique_ptr<TestSupport::ScopedTempDir> m_Dir;
    std::string m_Old = "<no table>";
    std::string m_New;
    std::string m_Other;
    std::vector<std::string> m_Events;
    int m_SawOld = 0;
    int m_SawNew = 0;
    int m_EngineWaits = 0;
    int m_Files = 0;
};

TEST_P(CrashTest, KilledAnywhereTheTableIsOldOrNewAndNothingIsLeftOver) {
    int cuts = 0;
    for (int killAt = 1; killAt <= 2 * static_cast<int>(m_Events.size()); ++killAt) {
        if (!Cut(killAt, -1, "killed at event " + std::to_string(killAt)))
            break;
        ++cuts;
    }
    EXPECT_GE(cuts, static_cast<int>(m_Events.size()));
    // Both outcomes occur: the cut points reach past the point of no return.
    EXPECT_GT(m_SawOld, 0);
    EXPECT_GT(m_SawNew, 0);
    std::cout << "[ crash   ] " << m_Scenario << ": " << cuts << " crash points, " << m_SawOld << " old, " << m_SawNew
              << " new\n";
}

TEST_P(CrashTest, KilledInsideEveryCommitTheTableIsOldOrNewAndNothingIsLeftOver) {
    int cuts = 0;
    for (size_t i = 0; i < m_Events.size(); ++i) {
        if (m_Events[i] != "<commit>")
            continue;
        for (long delay : kDelaysInsideCommit) {
            std::ostringstream where;
            where << "killed " << delay << " us into the commit at event " << i + 1;
            if (Cut(static_cast<int>(i) + 1, delay, where.str()))
                ++cuts;
        }
    }
    EXPECT_GT(cuts, 0);
    std::cout << "[ crash   ] " << m_Scenario << ": " << cuts << " kills inside commits, " << m_SawOld << " old, "
              << m_SawNew << " new, " << m_EngineWaits << " first attaches that the engine held or refused\n";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CrashTest, ::testing::ValuesIn(kCrashScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace AuthoringTest
