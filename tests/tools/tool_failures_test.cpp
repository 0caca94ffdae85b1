// Every failure of the tool: a non-zero status, exactly one line on standard
// error that says what is wrong, and a database left as it was.
#include "tool_test_support.h"

#include <orvane/authoring/gauthoring.h>
#include <orvane/platform/string.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Platform = Orvane::Platform;

namespace ToolTests {
namespace {

struct FailureCase {
    const char* title;
    std::vector<std::string> args;  // "@DB" is the database, "@DIR/" the temporary directory
    int status;
    std::string message;          // expected part of the one line on standard error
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
        WriteFile("huge.csv", "A,B\n1,1e309\n");
        WriteFile("not_finite.csv", "A,B\n1,NaN\n");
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
        {"table name not an identifier",
         {"show", "@DB", "T;DROP"},
         1,
         "table name \"T;DROP\" is not a plain identifier"},
        {"table name with RDB$", {"drop", "@DB", "RDB$RELATIONS"}, 1, "is reserved for the database's own tables"},
        {"table name too long for a save",
         {"import", "@DB", "A23456789012345678901234", "@DIR/t.csv"},
         1,
         "longer than 23 characters"},
        {"missing CSV file", {"import", "@DB", "T", "@DIR/none.csv"}, 1, "none.csv: cannot read the file"},
        {"empty CSV file", {"import", "@DB", "T", "@DIR/empty.csv"}, 1, "empty.csv: the file is empty"},
        {"CSV line with bad quoting",
         {"import", "@DB", "T", "@DIR/bad_quote.csv"},
         1,
         "bad_quote.csv, line 3: malformed quoting"},
        {"CSV line with too few fields",
         {"import", "@DB", "T", "@DIR/short_row.csv"},
         1,
         "short_row.csv, line 3: 1 fields, but the header line has 2"},
        {"CSV quote never closed",
         {"import", "@DB", "T", "@DIR/open_quote.csv"},
         1,
         "open_quote.csv, line 3: a quoted field is not closed"},
        {"value that does not fit its column",
         {"import", "@DB", "T", "@DIR/qty.csv", "--type", "qty=smallint"},
         1,
         "qty.csv, line 3 (row 2), column QTY: 70000 is outside the range of SMALLINT"},
        {"number beyond DOUBLE PRECISION",
         {"import", "@DB", "T", "@DIR/huge.csv", "--type", "B=double"},
         1,
         "column B: 1e309 is outside the range of DOUBLE PRECISION (magnitudes from 5e-324 to "
         "1.7976931348623157e+308, and 0)"},
        {"number beyond FLOAT",
         {"import", "@DB", "T", "@DIR/huge.csv", "--type", "B=float"},
         1,
         "column B: 1e309 is outside the range of FLOAT (magnitudes from 1e-45 to 3.4028235e+38, and 0)"},
        {"NaN",
         {"import", "@DB", "T", "@DIR/not_finite.csv", "--type", "B=double"},
         1,
         "column B: NaN cannot be stored: a save takes finite numbers only"},
        {"text an 8-bit column cannot keep",
         {"import", "@DB", "T", "@DIR/wide_text.csv", "--type", "B=varchar(4)"},
         1,
         "line 2 (row 1), column B: the character U+4E2D cannot be stored"},
        {"column name not an identifier",
         {"import", "@DB", "T", "@DIR/bad_header.csv"},
         1,
         "bad_header.csv, line 1: column name \"first name\" is not a plain identifier"},
        {"column name twice", {"import", "@DB", "T", "@DIR/twice.csv"}, 1, "line 1: column A appears twice"},
        {"index name not an identifier",
         {"import", "@DB", "T", "@DIR/t.csv", "--index", "my-index=A"},
         1,
         "index name \"my-index\" is not a plain identifier"},
        {"index over a missing column",
         {"import", "@DB", "T", "@DIR/t.csv", "--index", "T_C=A,C"},
         1,
         "names column C, which the CSV file does not have"},
        {"index name of another table",
         {"import", "@DB", "T", "@DIR/t.csv", "--index", "OTHER_X=A"},
         1,
         "index name OTHER_X is used by table OTHER already"},
        {"duplicate key in a unique index",
         {"import", "@DB", "T", "@DIR/duplicate.csv", "--unique", "T_A=A"},
         1,
         "duplicate.csv, line 4 (row 3): its key repeats an earlier row's in unique index T_A: "},
        {"column name the database refuses", {"import", "@DB", "T", "@DIR/reserved.csv"}, 1, "table T was not saved"},
        {"index key the database refuses",
         {"import", "@DB", "T", "@DIR/long_key.csv", "--index", "T_B=B"},
         1,
         "nothing was changed"},
        {"unknown type", {"import", "@DB", "T", "@DIR/t.csv", "--type", "A=blob"}, 2, "unknown type \"blob\""},
        {"type option without a column",
         {"import", "@DB", "T", "@DIR/t.csv", "--type", "integer"},
         2,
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

// Expects one line on standard error, status 1, the engine's text quoted,
// and no advice to read the log, which the next command empties.
void ExpectEngineCause(const ToolRun& run, std::initializer_list<const char*> parts) {
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.err.find("database_fb.log"), std::string::npos) << run.err;
    for (const char* part : parts) {
        EXPECT_NE(run.err.find(part), std::string::npos) << part << " in " << run.err;
    }
}

TEST_F(ToolFailures, EachMessageNamesTheCauseTheEngineGave) {
    if (TestSupport::UsingServer()) {
        GTEST_SKIP() << "the view is made with isql on the local file";
    }
    std::string header;
    std::string values;
    for (int c = 0; c < 10000; ++c) {
        header += (c == 0 ? "C" : ",C") + std::to_string(c);
        values += c == 0 ? "1" : ",1";
    }
    WriteFile("many.csv", header + "\n" + values + "\n");
    const std::string wide(32000, 'w');
    WriteFile("wide.csv", "A,B,C\n" + wide + "," + wide + "," + wide + "\n");
    WriteFile("new_columns.csv", "A,B,C\n1,x,y\n");
    RunIsql(m_Db, "CREATE VIEW T_VIEW AS SELECT A FROM T;\nCOMMIT;\n");
    const std::string tBefore = Ok({"export", m_Db, "T"});
    const struct {
        const char* title;
        std::vector<std::string> args;
        std::initializer_list<const char*> parts;
    } cases[] = {
        {"a column name that is a reserved word",
         {"import", "@DB", "T", "@DIR/reserved.csv"},
         {"table T was not saved: the save could not begin: ", "(Firebird: Dynamic SQL Error", "nothing was changed"}},
        {"10,000 columns",
         {"import", "@DB", "MANY", "@DIR/many.csv"},
         {"table MANY was not saved: the save could not begin: ", "(Firebird: Dynamic SQL Error",
          "nothing was changed"}},
        {"a row too wide",
         {"import", "@DB", "WIDE", "@DIR/wide.csv"},
         {"table WIDE was not saved", "(Firebird: unsuccessful metadata update", "nothing was changed"}},
        {"a view that depends on the table",
         {"import", "@DB", "T", "@DIR/new_columns.csv"},
         {"table T was not saved: the save could not begin, and the engine reported no cause",
          "another database object depends on the table", "nothing was changed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const ToolRun run = RunOrvane(Expand(c.args));
        ExpectEngineCause(run, c.parts);
        EXPECT_EQ(run.err.find("reserved word, such as"), std::string::npos) << run.err;
    }
    EXPECT_EQ(Ok({"tables", m_Db}), "TABLE\n------\nOTHER\nT\nT_VIEW\n");  // the listing has views too
    EXPECT_EQ(Ok({"export", m_Db, "T"}), tBefore);
}

// A database that another program made in SQL dialect 3, where a quoted
// name keeps its case: the tool names the table it finds under that name.
TEST_F(ToolFailures, ATableWithAQuotedNameIsNamedAsSuch) {
    if (TestSupport::UsingServer()) {
        GTEST_SKIP() << "isql creates the database as a local file";
    }
    const std::string database = (m_Dir / "quoted.fdb").string();
    RunIsql("", "SET SQL DIALECT 3;\nCREATE DATABASE '" + database +
                    "';\nCREATE TABLE \"MixedCase\" (A INTEGER);\nCREATE TABLE \"Both\" (A INTEGER);\n"
                    "CREATE TABLE \"BOTh\" (A INTEGER);\nCOMMIT;\n");
    EXPECT_EQ(Ok({"tables", database}), "TABLE\n---------\nBOTh\nBoth\nMixedCase\n");
    const std::string quoted =
        ": there is no table MIXEDCASE, only a table with the quoted name "
        "\"MixedCase\": the library handles only plain identifiers, which the database keeps "
        "in upper case, so it cannot work on that table\n";
    for (const char* command : {"show", "columns", "indices", "export", "drop"}) {
        SCOPED_TRACE(command);
        const ToolRun run = RunOrvane({command, database, "mixedcase"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "orvane: " + database + quoted);
    }
    const std::string both = RunOrvane({"show", database, "Both"}).err;
    EXPECT_NE(both.find("there is no table BOTH, only tables with the quoted names "), std::string::npos) << both;
    EXPECT_NE(both.find("\"Both\""), std::string::npos) << both;
    EXPECT_NE(both.find("\"BOTh\""), std::string::npos) << both;
    EXPECT_NE(both.find("so it cannot work on these tables"), std::string::npos) << both;
    EXPECT_EQ(Ok({"tables", database}), "TABLE\n---------\nBOTh\nBoth\nMixedCase\n");
}

// A table of another program, in dialect 3: columns, show and export agree on
// the types the library reads, and name what a save would declare.
TEST_F(ToolFailures, ColumnsOfAnotherProgramsTableSayWhatASaveDeclares) {
    if (TestSupport::UsingServer()) {
        GTEST_SKIP() << "isql creates the database as a local file";
    }
    const std::string database = (m_Dir / "other.fdb").string();
    RunIsql("", "SET SQL DIALECT 3;\nCREATE DATABASE '" + database +
                    "';\nCREATE DOMAIN DNN INTEGER NOT NULL;\n"
                    "CREATE TABLE T (B BOOLEAN, BT BLOB SUB_TYPE TEXT, BI BIGINT, N NUMERIC(4,1), D DATE, T TIME, "
                    "W VARCHAR(3) CHARACTER SET WIN1252, O CHAR(2) CHARACTER SET OCTETS, K DNN, BB BLOB SUB_TYPE 0);\n"
                    "COMMIT;\nINSERT INTO T VALUES (TRUE, 'long text', 9223372036854775807, 99, '2024-02-29', "
                    "'13:45:07.1234', 'abc', 'xy', 1, NULL);\nCOMMIT;\n");
    // Each column as the catalog declares it, NOT NULL of a domain too, and
    // what a save writes.
    EXPECT_EQ(
        Ok({"columns", database, "T", "--format", "csv"}),
        "COLUMN,TYPE,VALUES,MAX LENGTH,NULLS,SAVED AS\n"
        "B,BOOLEAN,System.Boolean,-1,allowed,BOOLEAN\n"
        "BT,BLOB SUB_TYPE TEXT CHARACTER SET NONE,System.String,-1,allowed,BLOB SUB_TYPE TEXT CHARACTER SET NONE\n"
        "BI,BIGINT,System.Decimal,-1,allowed,BIGINT\n"
        "N,\"NUMERIC(4,1)\",System.Int16,-1,allowed,\"NUMERIC(4,1)\"\n"
        "D,DATE,System.DateTime,-1,allowed,DATE\n"
        "T,TIME,System.DateTime,-1,allowed,TIME\n"
        "W,VARCHAR(3) CHARACTER SET WIN1252,System.String,3,allowed,VARCHAR(3) CHARACTER SET WIN1252\n"
        "O,CHAR(2) CHARACTER SET OCTETS,System.Char[],-2,allowed,CHAR(2) CHARACTER SET OCTETS\n"
        "K,INTEGER,System.Int32,-1,not allowed,INTEGER\n"
        "BB,BLOB SUB_TYPE 0,System.Object,-1,allowed,\"refused: the column is declared BLOB SUB_TYPE 0, whose "
        "values this library neither reads nor writes\"\n");
    EXPECT_EQ(Ok({"export", database, "T"}),
              "B,BT,BI,N,D,T,W,O,K,BB\ntrue,long text,9223372036854775807,99,2024-02-29,13:45:07.1234,abc,xy,1,\n");
    // JSON writes a boolean as its own literal.
    EXPECT_NE(Ok({"show", database, "T", "--format", "json"}).find("{\"B\": true, \"BT\": \"long text\""),
              std::string::npos);
    // The export imports back with its booleans and dates typed as such.
    const std::string exported = (m_Dir / "t_export.csv").string();
    Ok({"export", database, "T", "-o", exported});
    Ok({"import", m_Db, "COPY", exported, "--type", "T=time", "--type", "N=smallint"});
    const std::string copied = Ok({"columns", m_Db, "COPY", "--format", "csv"});
    EXPECT_NE(copied.find("\nB,BOOLEAN,System.Boolean,"), std::string::npos) << copied;
    EXPECT_NE(copied.find("\nD,TIMESTAMP,System.DateTime,"), std::string::npos) << copied;  // dialect 1 has no DATE
    // A value that a column does not keep is refused naming the column, the
    // value and what it would become.
    const ToolRun refusedRun = RunOrvane({"import", m_Db, "COPY", exported, "--type", "BI=bigint"});
    EXPECT_EQ(refusedRun.status, 1);
    const std::string& refused = refusedRun.err;
    EXPECT_NE(refused.find("table COPY was not saved: column BI: 9223372036854775807 has more digits than DOUBLE "
                           "PRECISION keeps: it would be stored as 9223372036854775808 while storing row 1"),
              std::string::npos)
        << refused;
}

// A file that nobody may change, also root: the immutable flag of the file
// system (root ignores file permissions). Problem() says why it is missing.
class ImmutableFile {
public:
    explicit ImmutableFile(const std::string& path) : m_Path(path) {
        if (::geteuid() != 0) {
            ::chmod(path.c_str(), 0444);
            return;
        }
        m_Problem = SetFlag(true);
    }
    ~ImmutableFile() {
        if (::geteuid() == 0 && m_Problem.empty()) {
            SetFlag(false);
        }
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    const std::string& Problem() const { return m_Problem; }

private:
    std::string SetFlag(bool on) {
        const int fd = ::open(m_Path.c_str(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        std::string problem;
        if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
            problem = std::string("the file system keeps no file flags: ") + std::strerror(errno);
        } else {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) {
                problem = std::string("cannot make a file immutable as root here: ") + std::strerror(errno);
            }
        }
        if (fd >= 0) {
            ::close(fd);
        }
        return problem;
    }

    std::string m_Path;
    std::string m_Problem;
};

class ToolOpenFailures : public ToolTest {
protected:
    void SetUp() override {
        if (TestSupport::UsingServer()) {
            GTEST_SKIP() << "the cases are local files that the embedded engine opens";
        }
        Ok({"create", m_Db});
    }
};

TEST_F(ToolOpenFailures, AReadOnlyFileIsNotCalledNoDatabase) {
    ImmutableFile readOnly(m_Db);
    if (!readOnly.Problem().empty()) {
        GTEST_SKIP() << readOnly.Problem();
    }
    ExpectEngineCause(RunOrvane({"tables", m_Db}),
                      {"test.fdb: cannot open the database: the engine cannot write to the file",
                       "(Firebird: no permission for read-write access to database"});
}

TEST_F(ToolOpenFailures, AFileThatAnotherProcessHoldsIsNamedAsSuch) {
    // This test process holds the file through the embedded engine.
    Orvane::Data::GAuthoring holder(Platform::FromLatin1(m_Db));
    ExpectEngineCause(RunOrvane({"tables", m_Db}),
                      {"test.fdb: cannot open the database: another process has the database open",
                       "(Firebird: I/O error during \"lock\" operation"});
}

}  // namespace
}  // namespace ToolTests
