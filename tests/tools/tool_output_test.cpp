// Where the tool's output goes: an export never replaces a file that the
// command has open, it replaces its target whole or not at all, and every
// write that fails is one line and status 1.
#include "small_file_system.h"
#include "tool_test_support.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace ToolTests {
namespace {

namespace fs = std::filesystem;

class ToolOutput : public ToolTest {
protected:
    void SetUp() override {
        Ok({"create", m_Db});
        Ok({"import", m_Db, "items", SamplePath("items.csv")});
    }

    // Expects a failure of exactly one line on standard error that holds
    // `message`, and nothing on standard output.
    void ExpectOneLineFailure(const ToolRun& run, const std::string& message) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_EQ(run.err.rfind("orvane: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }

    std::vector<std::string> FolderEntries(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ToolOutput, ExportRefusesEveryNameOfAFileTheCommandHasOpen) {
    if (TestSupport::UsingServer()) {
        GTEST_SKIP() << "the names are those of a local database file";
    }
    const std::string exported = Ok({"export", m_Db, "items"});
    fs::create_directory(m_Dir / "sub");
    fs::create_symlink(m_Db, m_Dir / "link.fdb");
    fs::create_hard_link(m_Db, m_Dir / "hard.fdb");
    fs::create_symlink(ToolLogFile(), m_Dir / "log_link");
    const struct {
        std::string output;
        const char* message;
    } cases[] = {
        {m_Db, "the output is the database file"},
        {(m_Dir / "sub" / ".." / "test.fdb").string(), "the output is the database file"},
        {"test.fdb", "the output is the database file"},  // relative to the working directory
        {(m_Dir / "link.fdb").string(), "the output is the database file"},
        {(m_Dir / "hard.fdb").string(), "the output is the database file"},
        {ToolLogFile(), "the output is the database log"},
        {(m_Dir / "log_link").string(), "the output is the database log"},
        {(m_Dir / "sub").string(), "is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        ExpectOneLineFailure(RunOrvane({"export", m_Db, "items", "-o", c.output}), c.message);
        EXPECT_NE(RunOrvane({"export", m_Db, "items", "-o", c.output}).err.find("nothing was written"),
                  std::string::npos);
    }
    EXPECT_EQ(Ok({"export", m_Db, "items"}), exported);
    EXPECT_EQ(FolderEntries(m_Dir.path()),
              (std::vector<std::string>{"hard.fdb", "link.fdb", "log_link", "sub", "test.fdb"}));
}

// Another database, which another user or program may have open, is never
// replaced: the export reads the target's first page and refuses a
// database's header, also behind a link, and refuses a file it cannot read
// to tell. Such a target is left byte for byte as it was.
TEST_F(ToolOutput, ExportRefusesAnotherDatabaseAndAFileItCannotRead) {
    Ok({"export", m_Db, "items"});
    const std::string other = (m_Dir / "other.fdb").string();
    RunIsql("", "CREATE DATABASE '" + other + "';\nCREATE TABLE KEEP (ID INTEGER);\nCOMMIT;\n");
    fs::create_symlink(other, m_Dir / "other_link.csv");
    const std::string unreadable = WriteFile("unreadable.csv", "old contents\n");
    ::chmod(unreadable.c_str(), 0200);
    struct Case {
        std::string output;
        const char* message;
        bool needsUnprivileged;  // root reads every file
    };
    const Case cases[] = {
        {other, "other.fdb: the output is a Firebird database; nothing was written", false},
        {(m_Dir / "other_link.csv").string(), "the output is a Firebird database; nothing was written", false},
        {unreadable, "cannot read the file to make sure that it is no database: Permission denied", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        if (c.needsUnprivileged && ::geteuid() == 0)
            continue;
        const std::string before = ReadFile(c.output);
        ExpectOneLineFailure(RunOrvane({"export", m_Db, "items", "-o", c.output}), c.message);
        EXPECT_EQ(ReadFile(c.output), before);
    }
    // The other database still opens, with its table.
    RunIsql(other, "SELECT COUNT(*) FROM KEEP;\n");
}

TEST_F(ToolOutput, ExportReplacesItsTargetWithTheSamePermissionsAndFollowsLinks) {
    const std::string target = WriteFile("out.csv", "old contents\n");
    ::chmod(target.c_str(), 0640);
    fs::create_symlink("out.csv", m_Dir / "out_link.csv");
    Ok({"export", m_Db, "items", "-o", (m_Dir / "out_link.csv").string()});
    EXPECT_TRUE(fs::is_symlink(m_Dir / "out_link.csv"));
    EXPECT_EQ(ReadFile(target), ReadFile(SamplePath("items.csv")));
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // A new file gets the mode that the umask leaves of 0666, not that of a
    // temporary file (0600).
    const mode_t mask = ::umask(022);
    Ok({"export", m_Db, "items", "-o", (m_Dir / "new.csv").string()});
    ::umask(mask);
    ASSERT_EQ(::stat((m_Dir / "new.csv").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    EXPECT_EQ(FolderEntries(m_Dir.path()),
              (std::vector<std::string>{"new.csv", "out.csv", "out_link.csv", "test.fdb"}));
}

TEST_F(ToolOutput, AFailedExportLeavesItsTargetAndNoTemporaryFile) {
    // Room for the old target, not for the export (about 200 kB).
    const fs::path folder = m_Dir / "small";
    SmallFileSystem disk(folder, 64 * 1024);
    if (!disk.Problem().empty()) {
        GTEST_SKIP() << disk.Problem();
    }
    const std::string target = (folder / "out.csv").string();
    std::ofstream(target) << "old contents\n";
    ExpectOneLineFailure(RunOrvane({"export", m_Db, "items", "-o", target}),
                         "out.csv: cannot write the file: No space left on device; the file was not changed");
    EXPECT_EQ(ReadFile(target), "old contents\n");
    ExpectOneLineFailure(RunOrvane({"export", m_Db, "items", "-o", (folder / "new.csv").string()}),
                         "new.csv: cannot write the file: No space left on device; no file was written");
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"out.csv"});
}

TEST_F(ToolOutput, AFailedWriteIsOneLineAndStatusOne) {
    ToolOptions full;
    full.stdoutPath = "/dev/full";
    const std::vector<std::vector<std::string>> commands = {
        {"export", m_Db, "items"},
        {"show", m_Db, "items", "--limit", "1"},
        {"show", m_Db, "items", "--format", "json"},
        {"tables", m_Db},
        {"columns", m_Db, "items"},
        {"indices", m_Db, "items"},
        {"create", (m_Dir / "other.fdb").string()},
        {"--help"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        ExpectOneLineFailure(RunOrvane(command, full),
                             "orvane: cannot write to standard output: No space left on device");
    }
    // Written directly (a device is not replaced), failing when the data
    // is flushed.
    ExpectOneLineFailure(RunOrvane({"export", m_Db, "items", "-o", "/dev/full"}),
                         "/dev/full: cannot write the file: No space left on device");
}

}  // namespace
}  // namespace ToolTests
