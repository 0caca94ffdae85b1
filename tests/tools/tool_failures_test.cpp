// Every failure of the tool: a non-zero status, exactly one line on standard
// error that says what is wrong, and a database left as it was.
#include "tool_test_support.h"

#include <filesystem>

namespace ToolTests {
namespace {

struct FailureCase {
    const char* title;
    std::vector<std::string> args;  // "@DB" is the database, "@DIR/" the temporary directory
    int status;
    std::string message;  // expected part of the one line on standard error
    bool localFilesOnly = false;  // the case names a local file, which a server path has not
};

class ToolFailures : public ToolTest {
protected:
    void SetUp() override {
        Ok({"create", m_Db});
        Ok({"import", m_Db, "T", WriteFile("t.csv", "A,B\n1,one\n2,two\n"), "--unique", "T_A=A"});
        Ok({"import", m_Db, "OTHER", WriteFile("other.csv", "X\n1\n"), "--index", "OTHER_X=X"});
        WriteFile("notdb.fdb", "this is not a database\n");
        std::filesystem::create_directory(m_Dir / "folder.fdb");
        WriteFile("bad_quote.csv", "A,B\n1,ok\n2,\"x\"y\n");
        WriteFile("short_row.csv", "A,B\n1,ok\n2\n");
        WriteFile("open_quote.csv", "A,B\n1,ok\n2,\"never closed\n");
        WriteFile("qty.csv", "A,QTY\n1,5\n2,70000\n");
        WriteFile("duplicate.csv", "A,B\n1,x\n2,y\n1,z\n");
        WriteFile("bad_header.csv", "A,first name\n1,x\n");
        WriteFile("twice.csv", "A,a\n1,2\n");
        WriteFile("reserved.csv", "A,ORDER\n1,2\n");
        WriteFile("wide_text.csv", "A,B\n1,\xE4\xB8\xAD\n");
        WriteFile("empty.csv", "");
        WriteFile("long_key.csv", "A,B\n1," + std::string(8000, 'k') + "\n");
    }

    std::vector<std::string> Expand(const std::vector<std::string>& args) const {
        std::vector<std::string> expanded;
        for (std::string arg : args) {
            if (arg == "@DB") {
                arg = m_Db;
            } else if (arg.rfind("@DIR/", 0) == 0) {
                arg = (m_Dir / arg.substr(5)).string();
            }
            expanded.push_back(arg);
        }
        return expanded;
    }
};

TEST_F(ToolFailures, EachFailureIsOneClearLineAndChangesNothing) {
    const std::string tBefore = Ok({"export", m_Db, "T"});
    const std::string indicesBefore = Csv("indices", "T");
    const FailureCase cases[] = {
        {"missing database file", {"tables", "@DIR/missing.fdb"}, 1, "missing.fdb: no such file", true},
        {"directory as database", {"tables", "@DIR/folder.fdb"}, 1, "folder.fdb: is a directory", true},
        {"file that is not a database", {"tables", "@DIR/notdb.fdb"}, 1, "notdb.fdb: not a Firebird database", true},
        {"create over an existing file", {"create", "@DB"}, 1, "exists already", true},
        {"show a missing table", {"show", "@DB", "NOPE"}, 1, "there is no table NOPE"},
        {"columns of a missing table", {"columns", "@DB", "nope"}, 1, "there is no table NOPE"},
        {"indices of a missing table", {"indices", "@DB", "NOPE"}, 1, "there is no table NOPE"},
        {"export of a missing table", {"export", "@DB", "NOPE"}, 1, "there is no table NOPE"},
        {"drop of a missing table", {"drop", "@DB", "NOPE"}, 1, "there is no table NOPE"},
        {"table name not an identifier", {"show", "@DB", "T;DROP"}, 1, "table name \"T;DROP\" is not a plain identifier"},
        {"table name with RDB$", {"drop", "@DB", "RDB$RELATIONS"}, 1, "is reserved for the database's own tables"},
        {"table name too long for a save", {"import", "@DB", "A23456789012345678901234", "@DIR/t.csv"}, 1,
         "longer than 23 characters"},
        {"missing CSV file", {"import", "@DB", "T", "@DIR/none.csv"}, 1, "none.csv: cannot read the file"},
        {"empty CSV file", {"import", "@DB", "T", "@DIR/empty.csv"}, 1, "empty.csv: the file is empty"},
        {"CSV line with bad quoting", {"import", "@DB", "T", "@DIR/bad_quote.csv"}, 1,
         "bad_quote.csv, line 3: malformed quoting"},
        {"CSV line with too few fields", {"import", "@DB", "T", "@DIR/short_row.csv"}, 1,
         "short_row.csv, line 3: 1 fields, but the header line has 2"},
        {"CSV quote never closed", {"import", "@DB", "T", "@DIR/open_quote.csv"}, 1,
         "open_quote.csv, line 3: a quoted field is not closed"},
        {"value that does not fit its column", {"import", "@DB", "T", "@DIR/qty.csv", "--type", "qty=smallint"}, 1,
         "qty.csv, line 3 (row 2), column QTY: 70000 is outside the range of SMALLINT"},
        {"text the database cannot keep", {"import", "@DB", "T", "@DIR/wide_text.csv"}, 1,
         "line 2 (row 1), column B: the character U+4E2D cannot be stored"},
        {"column name not an identifier", {"import", "@DB", "T", "@DIR/bad_header.csv"}, 1,
         "bad_header.csv, line 1: column name \"first name\" is not a plain identifier"},
        {"column name twice", {"import", "@DB", "T", "@DIR/twice.csv"}, 1, "line 1: column A appears twice"},
        {"index name not an identifier", {"import", "@DB", "T", "@DIR/t.csv", "--index", "my-index=A"}, 1,
         "index name \"my-index\" is not a plain identifier"},
        {"index over a missing column", {"import", "@DB", "T", "@DIR/t.csv", "--index", "T_C=A,C"}, 1,
         "names column C, which the CSV file does not have"},
        {"index name of another table", {"import", "@DB", "T", "@DIR/t.csv", "--index", "OTHER_X=A"}, 1,
         "index name OTHER_X is used by table OTHER already"},
        {"duplicate key in a unique index", {"import", "@DB", "T", "@DIR/duplicate.csv", "--unique", "T_A=A"}, 1,
         "unique index T_A: lines 2 and 4 (rows 1 and 3) have the same key (1)"},
        {"column name the database refuses", {"import", "@DB", "T", "@DIR/reserved.csv"}, 1,
         "table T was not saved"},
        {"index key the database refuses", {"import", "@DB", "T", "@DIR/long_key.csv", "--index", "T_B=B"}, 1,
         "nothing was changed"},
        {"unknown type", {"import", "@DB", "T", "@DIR/t.csv", "--type", "A=blob"}, 2, "unknown type \"blob\""},
        {"type option without a column", {"import", "@DB", "T", "@DIR/t.csv", "--type", "integer"}, 2,
         "expected NAME=VALUE"},
        {"unknown command", {"frobnicate", "@DB"}, 2, "frobnicate"},
        {"missing argument", {"show", "@DB"}, 2, "TABLE is required"},
        {"unknown format", {"show", "@DB", "T", "--format", "xml"}, 2, "xml"},
    };
    for (const FailureCase& c : cases) {
        if (c.localFilesOnly && TestSupport::UsingServer()) {
            continue;
        }
        SCOPED_TRACE(c.title);
        const ToolRun run = RunOrvane(Expand(c.args));
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_EQ(run.err.rfind("orvane: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_EQ(Ok({"tables", m_Db}), "TABLE\n-----\nOTHER\nT\n");
    EXPECT_EQ(Ok({"export", m_Db, "T"}), tBefore);
    EXPECT_EQ(Csv("indices", "T"), indicesBefore);
}

}  // namespace
}  // namespace ToolTests
