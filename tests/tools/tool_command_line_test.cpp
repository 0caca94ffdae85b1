// The command line as a user meets it: what a word the tool does not take
// is called, "-" for standard input and output, the man page, and the bash
// completion of table names.
#include "tool_test_support.h"

#include <cstdio>
#include <filesystem>

namespace ToolTests {
namespace {

class ToolCommandLine : public ToolTest {};

TEST_F(ToolCommandLine, WordsTheToolDoesNotTakeAreNamedInOrder) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"-V"}, "unknown option \"-V\""},
        {{"--bogus", "tables", "x.fdb"}, "unknown option \"--bogus\""},
        {{"tables", "--bogus=1", "x.fdb"}, "unknown option \"--bogus\""},
        {{"tables", "a", "b", "c"}, "unexpected arguments: b c"},
        {{"-q", "show", "a", "t", "u"}, "unexpected argument: u"},
        {{"bogus"}, "unknown command \"bogus\""},
        {{"--log"}, "--log needs a value"},
        {{"-q"}, "a command is required"},
        {{}, "a command is required"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
        const ToolRun run = RunOrvane(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, fmt::format("orvane: {} (run 'orvane --help')\n", c.message));
    }
    EXPECT_EQ(Ok({"-q", "--version"}), Ok({"--version"}));
}

TEST_F(ToolCommandLine, ADashIsStandardInputForImportAndStandardOutputForExport) {
    Ok({"create", m_Db});
    for (const char* csv : {"items.csv", "items_v2.csv"}) {  // a new table, then one in its place
        SCOPED_TRACE(csv);
        ToolOptions options;
        options.stdinPath = SamplePath(csv);
        const ToolRun imported = RunOrvane({"import", m_Db, "items", "-"}, options);
        EXPECT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(Ok({"export", m_Db, "items", "-o", "-"}), ReadFile(SamplePath(csv)));
    }
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "-"));
}

TEST_F(ToolCommandLine, TheManPageHasEveryCommandsOptionsTheEnvironmentAndTheExitStatus) {
    const std::string page = ReadFile(ORVANE_MAN_PAGE);
    if (page.empty()) {
        GTEST_SKIP() << "no man page without help2man";
    }
    for (const char* part : {"ENVIRONMENT", "EXIT STATUS", "ISC_PASSWORD", "XDG_STATE_HOME", "\\-\\-limit",
                             "\\-\\-string\\-table", "\\-\\-delimiter", "\\-\\-output", "\\-\\-log"}) {
        EXPECT_NE(page.find(part), std::string::npos) << part;
    }
}

// Runs the completion function of the installed script for the words (the
// last one is the word being completed) and gives its answers.
std::string Complete(const std::vector<std::string>& words) {
    std::string script = fmt::format("source '{}'; COMP_WORDS=('{}'", ORVANE_COMPLETION, ORVANE_TOOL_PATH);
    for (const std::string& word : words) {
        script += " '" + word + "'";
    }
    script +=
        fmt::format("); COMP_CWORD={}; _orvane; (( ${{#COMPREPLY[@]}} == 0 )) || printf '%s\\n' \"${{COMPREPLY[@]}}\"",
                    words.size());
    std::FILE* pipe = ::popen(fmt::format("bash -c \"$(cat)\" > completion.txt", script).c_str(), "w");
    std::fputs(script.c_str(), pipe);
    ::pclose(pipe);
    return ReadFile("completion.txt");
}

TEST_F(ToolCommandLine, BashCompletesCommandsOptionsAndTableNames) {
    Ok({"create", m_Db});
    Ok({"import", m_Db, "items", SamplePath("items.csv")});
    Ok({"import", m_Db, "ivory", SamplePath("items.csv")});
    EXPECT_EQ(Complete({"sh"}), "show\n");
    EXPECT_EQ(Complete({"show", "--li"}), "--limit\n");
    EXPECT_EQ(Complete({"show", m_Db, ""}), "ITEMS\nIVORY\n");
    EXPECT_EQ(Complete({"-q", "--log", m_Dir.path().string(), "export", "-o", "x.csv", m_Db, "IV"}), "IVORY\n");
    EXPECT_EQ(Complete({"columns", (m_Dir / "missing.fdb").string(), ""}), "");
}

}  // namespace
}  // namespace ToolTests
