// The locale: a database path outside ASCII works whatever locale the
// environment names (a UTF-8 one, the C locale, one that is not installed),
// and a locale with a decimal comma changes no number the tool reads or
// writes.
#include "tool_test_support.h"

#include "german_locale.h"

#include <cstdlib>
#include <filesystem>

namespace ToolTests {
namespace {

class ToolLocale : public ToolTest {
protected:
    ToolRun Run(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
        ToolOptions options;
        options.environment = environment;
        return RunOrvane(args, options);
    }

    // Runs and expects success, as Ok does.
    std::string OkIn(const std::vector<std::string>& environment, const std::vector<std::string>& args) {
        const ToolRun run = Run(args, environment);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return run.out;
    }
};

TEST_F(ToolLocale, APathOutsideAsciiWorksInEveryLocale) {
    const struct {
        const char* title;
        std::vector<std::string> environment;
    } cases[] = {
        {"a UTF-8 locale", {"LC_ALL", "LANG=C.UTF-8"}},
        {"the C locale", {"LC_ALL=C"}},
        {"a locale that is not installed", {"LC_ALL=xx_YY.UTF-8"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string name =
            "d\xC3\xA4t\xC3\xA4-\xE6\x97\xA5\xE6\x9C\xAC-" + std::to_string(++n) + ".fdb";  // dätä-日本
        const std::string database = TestSupport::DatabasePath(m_Dir.path(), name);
        EXPECT_EQ(OkIn(c.environment, {"create", database}), "Created the database " + database + ".\n");
        OkIn(c.environment, {"import", database, "items", SamplePath("items.csv")});
        EXPECT_EQ(OkIn(c.environment, {"tables", database}), "TABLE\n-----\nITEMS\n");
        EXPECT_NE(OkIn(c.environment, {"show", database, "items", "--limit", "1"})
                      .find("(the first 1 row; the table has more)\n"),
                  std::string::npos);
        if (!TestSupport::UsingServer()) {
            EXPECT_TRUE(std::filesystem::exists(m_Dir / name));
        }
    }
}

TEST_F(ToolLocale, ALocaleWithADecimalCommaChangesNoNumber) {
    // A German locale, compiled for this test from the system's locale
    // sources (the machine need not have it installed).
    const auto locales = TestSupport::CompileGermanLocale(m_Dir.path());
    if (!locales)
        GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 here (the locales package's sources are missing)";
    const std::vector<std::string> german = {"LOCPATH=" + locales->string(), "LC_ALL=de_DE.UTF-8"};
    OkIn(german, {"create", m_Db});
    const std::string csv = WriteFile("numbers.csv", "ID,PRICE,SHARE\n1,1234.5,0.25\n2,-0.001,1.5E-06\n");
    OkIn(german, {"import", m_Db, "T", csv, "--type", "SHARE=float"});
    EXPECT_EQ(OkIn(german, {"export", m_Db, "T"}), "ID,PRICE,SHARE\n1,1234.5,0.25\n2,-0.001,1.5e-06\n");
    EXPECT_EQ(OkIn(german, {"show", m_Db, "T", "--format", "json", "--limit", "1"}),
              "[\n  {\"ID\": 1, \"PRICE\": 1234.5, \"SHARE\": 0.25}\n]\n");
    // The sample's numbers, read and written under the German locale.
    OkIn(german, {"import", m_Db, "items", SamplePath("items.csv")});
    EXPECT_EQ(OkIn(german, {"export", m_Db, "items"}), ReadFile(SamplePath("items.csv")));
}

}  // namespace
}  // namespace ToolTests
