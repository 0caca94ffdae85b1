#pragma once

#include "temp_dir.h"
#include "test_database.h"
#include "tool_process.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace ToolTests {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// CSV text with a header line A,B,... and `rows` rows of distinct values
// ("value-000007-bbbbbbbb" in row 7, column B).
inline std::string CsvRows(int columns, int rows) {
    std::string text;
    for (int c = 0; c < columns; ++c) {
        text += (c == 0 ? "" : ",") + std::string(1, static_cast<char>('A' + c));
    }
    text += '\n';
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            text += fmt::format("{}value-{:06}-{}", c == 0 ? "" : ",", r, std::string(8, static_cast<char>('a' + c)));
        }
        text += '\n';
    }
    return text;
}

inline std::string SamplePath(const std::string& name) { return std::string(ORVANE_SAMPLE_DATA) + "/" + name; }

// Runs SQL with Firebird's own isql on `database`, or without one for SQL
// that creates its database itself.
inline void RunIsql(const std::string& database, const std::string& sql) {
    const std::string command =
        "isql-fb -q -user SYSDBA " + (database.empty() ? "" : "'" + database + "'") + " > isql.log 2>&1";
    FILE* pipe = ::popen(command.c_str(), "w");
    ASSERT_NE(pipe, nullptr);
    std::fputs(sql.c_str(), pipe);
    ASSERT_EQ(::pclose(pipe), 0) << ReadFile("isql.log");
}

// A temporary directory with one database file in it (not yet created) and
// helpers to write input files and run the tool there.
class ToolTest : public ::testing::Test {
protected:
    TestSupport::ScopedTempDir m_Dir;
    std::string m_Db = TestSupport::DatabasePath(m_Dir.path(), "test.fdb");

    std::string WriteFile(const std::string& name, const std::string& content) {
        const std::string path = (m_Dir / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Runs the tool and expects success: status 0 and nothing on standard
    // error (which is a pipe here, so no progress bar either).
    std::string Ok(const std::vector<std::string>& args) {
        const ToolRun run = RunOrvane(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return run.out;
    }

    std::string Csv(const std::string& command, const std::string& table) {
        return Ok({command, m_Db, table, "--format", "csv"});
    }
};

}  // namespace ToolTests
