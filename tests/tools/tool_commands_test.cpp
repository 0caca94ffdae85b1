// The tool's commands, run as a process on real database files.
#include "tool_test_support.h"

#include <orvane/core/version.h>

#include <filesystem>
#include <thread>

#include <sys/stat.h>

namespace ToolTests {
namespace {

class ToolCommands : public ToolTest {
protected:
    void ImportSample() {
        Ok({"create", m_Db});
        Ok({"import", m_Db, "items", SamplePath("items.csv"), "--unique", "ITEMS_ID=ID", "--index", "items_kind=kind",
            "--string-table", "NAME_TEXT"});
    }
};

TEST_F(ToolCommands, ImportsTheSampleWithInferredTypesAndExportsItUnchanged) {
    ImportSample();
    EXPECT_EQ(Ok({"tables", m_Db}), "TABLE\n-----\nITEMS\n");
    EXPECT_EQ(Csv("columns", "items"),
              "COLUMN,TYPE,VALUES,MAX LENGTH,NULLS,SAVED AS\n"
              "ID,INTEGER,System.Int32,-1,allowed,INTEGER\n"
              "CODE,VARCHAR(8) CHARACTER SET NONE,System.String,8,allowed,VARCHAR(8) CHARACTER SET NONE\n"
              "NAME_TEXT,INTEGER,System.UInt32,-1,allowed,INTEGER (string table)\n"
              "KIND,VARCHAR(6) CHARACTER SET NONE,System.String,6,allowed,VARCHAR(6) CHARACTER SET NONE\n"
              "LEVEL,INTEGER,System.Int32,-1,allowed,INTEGER\n"
              "PRICE,DOUBLE PRECISION,System.Double,-1,allowed,DOUBLE PRECISION\n"
              "ADDED,TIMESTAMP,System.DateTime,-1,allowed,TIMESTAMP\n"
              "NOTE,VARCHAR(23) CHARACTER SET NONE,System.String,23,allowed,VARCHAR(23) CHARACTER SET NONE\n");
    const std::string indices = Csv("indices", "ITEMS");
    EXPECT_NE(indices.find("ITEMS_ID,yes,ID,,ascending,yes,\n"), std::string::npos) << indices;
    EXPECT_NE(indices.find("ITEMS_KIND,no,KIND,,ascending,yes,\n"), std::string::npos) << indices;
    // Every value, quoted text and NULL comes back as the sample wrote it.
    EXPECT_EQ(Ok({"export", m_Db, "items"}), ReadFile(SamplePath("items.csv")));
}

// A file is read twice (column types, then rows); a pipe can be read only
// once, and gives the same table.
TEST_F(ToolCommands, ImportsFromAPipeAsFromAFile) {
    Ok({"create", m_Db});
    const std::string fifo = (m_Dir / "items.pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << ReadFile(SamplePath("items.csv")); });
    const std::string imported = Ok({"import", m_Db, "items", fifo});
    writer.join();
    EXPECT_EQ(imported, "Imported 3000 rows into table ITEMS (a new table), with 0 indices.\n");
    EXPECT_EQ(Ok({"export", m_Db, "items"}), ReadFile(SamplePath("items.csv")));
}

TEST_F(ToolCommands, ImportOverATableReplacesItsColumnsRowsAndIndices) {
    ImportSample();
    EXPECT_EQ(Ok({"import", m_Db, "ITEMS", SamplePath("items_v2.csv"), "--unique", "ITEMS_ID=ID", "--index",
                  "ITEMS_KIND_RARITY=KIND,RARITY", "--string-table", "NAME_TEXT"}),
              "Imported 3200 rows into table ITEMS (replacing the old table), with 2 indices.\n");
    EXPECT_EQ(Ok({"tables", m_Db}), "TABLE\n-----\nITEMS\n");
    const std::string indices = Csv("indices", "ITEMS");
    EXPECT_NE(indices.find("ITEMS_KIND_RARITY,no,\"KIND, RARITY\",,ascending,yes,\n"), std::string::npos) << indices;
    EXPECT_EQ(indices.find("ITEMS_KIND,"), std::string::npos) << indices;
    EXPECT_NE(Csv("columns", "ITEMS").find("NAME_TEXT,INTEGER,System.UInt32,"), std::string::npos);
    EXPECT_EQ(Ok({"export", m_Db, "ITEMS"}), ReadFile(SamplePath("items_v2.csv")));
}

TEST_F(ToolCommands, ShowPrintsATableOrCsvOrJson) {
    Ok({"create", m_Db});
    const std::string csv = WriteFile("t.csv",
                                      "ID,NAME,CODE,ADDED\n"
                                      "1,\"Lamp, \"\"big\"\"\",7,2005-07-01 15:30:45\n"
                                      "22,,8,\n"
                                      "3,d\xC3\xA9j\xC3\xA0,9,2004-02-29\n");
    Ok({"import", m_Db, "t", csv, "--type", "CODE=char(3)", "--type", "ID=smallint"});
    EXPECT_EQ(Ok({"show", m_Db, "t"}),
              "ID  NAME         CODE  ADDED\n"
              "--  -----------  ----  -------------------\n"
              " 1  Lamp, \"big\"  7     2005-07-01 15:30:45\n"
              "22  NULL         8     NULL\n"
              " 3  d\xC3\xA9j\xC3\xA0         9     2004-02-29 00:00:00\n"
              "(3 rows)\n");
    EXPECT_EQ(Ok({"show", m_Db, "t", "--limit", "1", "--format", "json"}),
              "[\n  {\"ID\": 1, \"NAME\": \"Lamp, \\\"big\\\"\", \"CODE\": \"7  \", \"ADDED\": \"2005-07-01 "
              "15:30:45\"}\n]\n");
    EXPECT_EQ(Ok({"show", m_Db, "t", "--limit", "2", "--format", "csv"}),
              "ID,NAME,CODE,ADDED\n1,\"Lamp, \"\"big\"\"\",\"7  \",2005-07-01 15:30:45\n22,,\"8  \",\n");
    EXPECT_NE(Ok({"show", m_Db, "t", "--limit", "1"}).find("(the first 1 row; the table has more)\n"),
              std::string::npos);
    EXPECT_NE(Ok({"show", m_Db, "t", "--limit", "3"}).find("(3 rows)\n"), std::string::npos);
}

// columns reads no row, and show --limit N no more than N + 1 (the one more
// tells whether there are more): a value that no load takes (a binary BLOB)
// in the third row stops neither.
TEST_F(ToolCommands, ColumnsAndShowWithALimitReadNoMoreRowsThanTheyPrint) {
    if (TestSupport::UsingServer()) {
        GTEST_SKIP() << "the table is made with isql on the local file";
    }
    Ok({"create", m_Db});
    RunIsql(m_Db,
            "CREATE TABLE T (ID INTEGER, DATA BLOB SUB_TYPE 0);\n"
            "INSERT INTO T VALUES (1, NULL);\nINSERT INTO T VALUES (2, NULL);\nINSERT INTO T VALUES (3, 'bytes');\n"
            "COMMIT;\n");
    EXPECT_EQ(RunOrvane({"show", m_Db, "t"}).status, 1);
    EXPECT_EQ(Ok({"show", m_Db, "t", "--limit", "1", "--format", "csv"}), "ID,DATA\n1,\n");
    EXPECT_NE(Csv("columns", "t").find("DATA,BLOB SUB_TYPE 0,"), std::string::npos) << Csv("columns", "t");
}

// Keys that the database takes as distinct are imported: numbers one step
// apart, compound keys whose texts joined with ", " would meet.
TEST_F(ToolCommands, UniqueIndicesTakeTheKeysTheDatabaseTakes) {
    Ok({"create", m_Db});
    const std::string csv = WriteFile("keys.csv", "X,A,B\n0.3,\"a, b\",c\n0.30000000000000004,a,\"b, c\"\n");
    EXPECT_EQ(Ok({"import", m_Db, "k", csv, "--unique", "K_X=X", "--unique", "K_AB=A,B"}),
              "Imported 2 rows into table K (a new table), with 2 indices.\n");
}

TEST_F(ToolCommands, ExportWritesAFileWithTheChosenDelimiter) {
    Ok({"create", m_Db});
    Ok({"import", m_Db, "t", WriteFile("in.csv", "A;B\n1;x,y\n"), "--delimiter", ";"});
    const std::string out = (m_Dir / "out.csv").string();
    EXPECT_EQ(Ok({"export", m_Db, "t", "-o", out, "--delimiter", ";"}), "Exported 1 row of table T to " + out + ".\n");
    EXPECT_EQ(ReadFile(out), "A;B\n1;x,y\n");
}

TEST_F(ToolCommands, DropAndDeleteRemoveTheTableAndTheFile) {
    ImportSample();
    EXPECT_EQ(Ok({"drop", m_Db, "items"}), "Dropped table ITEMS.\n");
    EXPECT_EQ(Ok({"tables", m_Db}), "TABLE\n-----\n");
    EXPECT_EQ(Ok({"delete", m_Db}), "Deleted the database " + m_Db + ".\n");
    if (!TestSupport::UsingServer()) {
        EXPECT_FALSE(std::filesystem::exists(m_Db));
    }
    EXPECT_NE(RunOrvane({"tables", m_Db}).status, 0);
}

TEST_F(ToolCommands, DrawsAProgressBarOnlyOnATerminal) {
    ImportSample();
    const ToolRun onTerminal = RunOrvane({"show", m_Db, "items", "--limit", "1"}, true);
    EXPECT_EQ(onTerminal.status, 0);
    EXPECT_NE(onTerminal.err.find("Loading ITEMS ["), std::string::npos) << onTerminal.err;
    EXPECT_NE(onTerminal.err.find("Parsing table..."), std::string::npos);
    EXPECT_NE(onTerminal.err.find(" 90% "), std::string::npos);  // a load reports 0.9 after the last row
    // The same command with standard error on a pipe prints nothing there.
    Ok({"show", m_Db, "items", "--limit", "1"});
    // -q silences it on a terminal too, before or after the command's name.
    for (const auto& args : {std::vector<std::string>{"-q", "show", m_Db, "items"},
                             std::vector<std::string>{"show", "--quiet", m_Db, "items"}}) {
        const ToolRun quiet = RunOrvane(args, true);
        EXPECT_EQ(quiet.status, 0) << quiet.err;
        EXPECT_EQ(quiet.err, "") << args[0];
    }
}

TEST_F(ToolCommands, HelpForTheToolAndEachCommand) {
    const std::string help = Ok({"--help"});
    for (const char* command :
         {"create", "delete", "tables", "columns", "indices", "show", "import", "export", "drop"}) {
        EXPECT_NE(help.find(command), std::string::npos) << command;
    }
    const std::string import = Ok({"import", "--help"});
    for (const char* option : {"--type", "--string-table", "--index", "--unique", "CSV"}) {
        EXPECT_NE(import.find(option), std::string::npos) << option;
    }
    EXPECT_NE(Ok({"show", "--help"}).find("--limit"), std::string::npos);
}

// The database log goes into the user's state folder (or the folder of
// --log), never into the working directory, and a failure's engine text
// reaches standard error only in the tool's own line.
TEST_F(ToolCommands, TheLogGoesIntoTheStateFolderOrTheFolderOfLog) {
    const auto logOf = [](const std::filesystem::path& folder) { return folder / "database_fb.log"; };
    const std::filesystem::path home = m_Dir / "home";
    const std::filesystem::path chosen = m_Dir / "logs";
    std::filesystem::create_directories(chosen);
    const std::vector<std::string> unsetState{"XDG_STATE_HOME", "HOME=" + home.string()};
    ToolOptions options;
    options.environment = unsetState;
    ImportSample();
    EXPECT_EQ(RunOrvane({"tables", m_Db}, options).status, 0);
    EXPECT_TRUE(std::filesystem::exists(logOf(home / ".local" / "state" / "orvane")));
    EXPECT_EQ(std::filesystem::status(home / ".local" / "state" / "orvane").permissions(),
              std::filesystem::perms::owner_all);

    const std::string junk = WriteFile("junk.fdb", std::string(8192, 'x'));
    const ToolRun failed = RunOrvane({"--log", chosen.string(), "tables", junk}, options);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err.find('\n'), failed.err.size() - 1) << failed.err;  // one line, the tool's own
    EXPECT_GT(std::filesystem::file_size(logOf(chosen)), 2u) << "the failure is logged there";
    EXPECT_FALSE(std::filesystem::exists(logOf(m_Dir.path())));

    const ToolRun missing = RunOrvane({"--log", (m_Dir / "none").string(), "tables", m_Db});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("--log"), std::string::npos) << missing.err;
}

TEST_F(ToolCommands, VersionIsTheLibrarysVersion) {
    EXPECT_EQ(Ok({"--version"}), std::string("orvane ") + Orvane::LibraryVersion() + "\n");
}

}  // namespace
}  // namespace ToolTests
