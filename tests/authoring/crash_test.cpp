// The crash proof: a child process runs a save and is killed at each of its
// statement and transaction events in turn. Whatever the point, opening the
// file again finds the table's complete old contents or its complete new
// contents, and nothing else left over.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>

#include "crash_scenarios.h"

namespace AuthoringTest {
namespace {

// Runs the child; true when it was killed, false when the save completed.
bool RunChild(const std::string& path, int killAt, const std::string& scenario) {
    const std::string command = std::string(SAVE_CRASH_CHILD) + " '" + path + "' " + std::to_string(killAt) + " " +
                                scenario + " 2>/dev/null";
    const int status = std::system(command.c_str());
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    // system() runs the child under a shell, which reports a killed child
    // as 128 + the signal number.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status << " at " << killAt;
    return false;
}

std::string Contents(const std::string& path, const std::string& scenario, bool hasTable) {
    GAuthoring db(Platform::FromUtf8(path));
    if (!hasTable && db.TableNames().empty()) return "<no table>";
    (void)scenario;
    return Snapshot(db, u"ITEMS");
}

class CrashTest : public ::testing::TestWithParam<CrashScenario> {};

TEST_P(CrashTest, KilledAnywhereTheTableIsOldOrNewAndNothingIsLeftOver) {
    const std::string scenario = GetParam().name;
    TestSupport::ScopedTempDir dir;
    const std::string reference = TestSupport::DatabasePath(dir.path(), "reference.fdb");
    std::string oldContents = "<no table>";
    std::string newContents;
    {
        auto db = GAuthoring::Create(Platform::FromUtf8(reference));
        ASSERT_NE(db, nullptr);
        SaveOldContents(*db, scenario);
        if (GetParam().hasOldTable) oldContents = Snapshot(*db, u"ITEMS");
        SaveNewContents(*db, scenario);
        newContents = Snapshot(*db, u"ITEMS");
    }
    ASSERT_NE(oldContents, newContents);

    int cuts = 0;
    int sawOld = 0;
    int sawNew = 0;
    for (int killAt = 1; killAt < 500; ++killAt) {
        const std::string path = TestSupport::DatabasePath(dir.path(), "crash" + std::to_string(killAt) + ".fdb");
        {
            auto db = GAuthoring::Create(Platform::FromUtf8(path));
            ASSERT_NE(db, nullptr);
            SaveOldContents(*db, scenario);
        }
        const bool killed = RunChild(path, killAt, scenario);
        const std::string contents = Contents(path, scenario, GetParam().hasOldTable);
        {
            GAuthoring db(Platform::FromUtf8(path));
            EXPECT_EQ(Leftovers(db), "") << "killed at event " << killAt;
        }
        std::filesystem::remove(path);
        if (!killed) {
            EXPECT_EQ(contents, newContents) << "uncut save";
            break;
        }
        ++cuts;
        // The snapshot holds the columns, rows, index definitions and
        // string-table rows: the old contents are found only with the old
        // table's indices intact.
        if (contents == oldContents) {
            ++sawOld;
        } else {
            EXPECT_EQ(contents, newContents) << "killed at event " << killAt;
            ++sawNew;
        }
    }
    // Both outcomes occur: the cut points reach past the point of no return.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
    std::cout << "[ crash   ] " << scenario << ": " << cuts << " crash points, " << sawOld << " old, " << sawNew
              << " new\n";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CrashTest, ::testing::ValuesIn(kCrashScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace AuthoringTest
