// A save that fails says what it left, and the file holds just that: the old
// table when the save failed before its point of no return ("nothing was
// changed"), the new one when it failed after it. The disk that fills up is
// a small file system holding the database.
#include "small_file_system.h"
#include "tool_test_support.h"

#include <filesystem>
#include <memory>

namespace ToolTests {
namespace {

namespace fs = std::filesystem;

class ToolSaveOutcome : public ToolTest {
protected:
    void SetUp() override {
        if (TestSupport::UsingServer()) {
            GTEST_SKIP() << "the database file must lie on a small local file system";
        }
        m_Old = WriteFile("old.csv", CsvRows(3, 10));
        m_New = WriteFile("new.csv", CsvRows(4, 100000));  // new columns: the save swaps
        Ok({"create", m_Db});
        Ok({"import", m_Db, "T", m_Old});
        // The sizes that decide where the disk fills up: the file with the
        // old table, and the room that one copy of the new rows takes (the
        // swap builds them once and copies them once).
        m_OldSize = fs::file_size(m_Db);
        const std::string trial = (m_Dir / "trial.fdb").string();
        fs::copy_file(m_Db, trial);
        Ok({"import", trial, "T", m_New});
        m_RowsSize = (fs::file_size(trial) - m_OldSize) / 2;
    }

    // The database copied onto a disk of `bytes`, then the import of the new
    // rows over its table T.
    ToolRun ImportOnDisk(std::size_t bytes, std::string& database) {
        m_Disk = std::make_unique<SmallFileSystem>(m_Dir / "disk", bytes);
        if (!m_Disk->Problem().empty()) {
            return {};
        }
        database = (m_Dir / "disk" / "small.fdb").string();
        fs::copy_file(m_Db, database);
        return RunOrvane({"import", database, "T", m_New});
    }

    std::string m_Old, m_New;
    std::uintmax_t m_OldSize = 0, m_RowsSize = 0;
    std::unique_ptr<SmallFileSystem> m_Disk;
};

TEST_F(ToolSaveOutcome, AFullDiskBeforeThePointOfNoReturnChangesNothing) {
    std::string database;
    const ToolRun run = ImportOnDisk(m_OldSize + m_RowsSize / 2, database);
    if (!m_Disk->Problem().empty()) {
        GTEST_SKIP() << m_Disk->Problem();
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find("small.fdb: table T was not saved: the disk holding the database is full"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("; nothing was changed\n"), std::string::npos) << run.err;
    EXPECT_EQ(Ok({"export", database, "T"}), ReadFile(m_Old));
}

TEST_F(ToolSaveOutcome, AFullDiskAfterThePointOfNoReturnLeavesTheNewTable) {
    std::string database;
    const ToolRun run = ImportOnDisk(m_OldSize + m_RowsSize * 3 / 2, database);
    if (!m_Disk->Problem().empty()) {
        GTEST_SKIP() << m_Disk->Problem();
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find("small.fdb: table T: the save stopped after its point of no return: the disk holding the "
                           "database is full (Firebird: I/O error during \"write"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("; the old table is gone and the new one is complete in the file, and its last step is "
                           "done at the next open of the database\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("nothing was changed"), std::string::npos) << run.err;
    // Loads give the new table while the disk is still full, and the next
    // open with room to spare finishes the save.
    EXPECT_EQ(Ok({"export", database, "T"}), ReadFile(m_New));
    const std::string moved = (m_Dir / "moved.fdb").string();
    fs::copy_file(database, moved);
    EXPECT_EQ(Ok({"tables", moved}), "TABLE\n-----\nT\n");
    EXPECT_EQ(Ok({"export", moved, "T"}), ReadFile(m_New));
}

}  // namespace
}  // namespace ToolTests
