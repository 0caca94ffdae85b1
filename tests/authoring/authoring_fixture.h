#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <orvane/authoring/gauthoring.h>
#include "db/gtable.h"
#include <orvane/platform/data_table.h>
#include <orvane/platform/value.h>
#include "temp_dir.h"
#include "test_database.h"

namespace Orvane::Data {

// Reaches the private members that the tests look at.
class GAuthoringTestPeer {
public:
    static DBError Exec(GAuthoring& a, bool immediate, const Orvane::Platform::String& sql, Orvane::DB::GTable& out) {
        return a.Exec(immediate, sql, out);
    }
    static DBError Exec(GAuthoring& a, bool immediate, const Orvane::Platform::String& sql) {
        return a.Exec(immediate, sql);
    }
    static std::vector<Orvane::Platform::DataColumn> Fields(GAuthoring& a, const Orvane::Platform::String& name) {
        return a.Fields(name);
    }
    static Orvane::Platform::String TypeToString(Orvane::Platform::DataType t) { return GAuthoring::TypeToString(t); }
    static Orvane::Platform::DataType StringToType(const Orvane::Platform::String& s) {
        return GAuthoring::StringToType(s);
    }
    static bool StartTransaction(GAuthoring& a);
};

}  // namespace Orvane::Data

namespace AuthoringTest {

using Orvane::Data::DataIndex;
using Orvane::Data::GAuthoring;
using Orvane::Data::GAuthoringTestPeer;
using Orvane::Platform::DataType;
using Orvane::Platform::Value;

using Indices = std::vector<std::shared_ptr<DataIndex>>;

struct ColumnDefinition {
    Orvane::Platform::String name;
    DataType type;
    int32_t maxLength = -1;
};

// A data table with the given columns and rows (values in column order).
Orvane::Platform::DataTable MakeTable(const Orvane::Platform::String& name,
                                      const std::vector<ColumnDefinition>& columns,
                                      const std::vector<std::vector<Value>>& rows);

std::shared_ptr<DataIndex> MakeIndex(const Orvane::Platform::String& name,
                                     std::vector<Orvane::Platform::String> columns, bool unique);

// The rows of a data table as value lists.
std::vector<std::vector<Value>> RowsOf(const Orvane::Platform::DataTable& table);

// What a table holds: its columns (name, type, max length), rows, indices
// (listing text and column names) and the string-table rows of the table,
// in one comparable text.
std::string Snapshot(GAuthoring& db, const Orvane::Platform::String& table);

// The text cells of a query's rows, "|" between cells and a line per row.
std::string QueryText(GAuthoring& db, const Orvane::Platform::String& sql);

// Every row of RDB$STRINGTABLE_RELATION_FIELDS and RDB$PENDING_SAVES, and
// the tables whose names end in a temporary suffix: empty when nothing is
// left over.
std::string Leftovers(GAuthoring& db);

// Records every statement text and event that reaches the session while it
// lives.
class StatementTrace {
public:
    StatementTrace();
    ~StatementTrace();
    const std::vector<std::string>& Statements() const { return m_Statements; }
    void Clear() { m_Statements.clear(); }

private:
    std::vector<std::string> m_Statements;
};

// Runs a script through isql-fb on the database file (embedded, as root)
// and gives its standard output. An empty path runs the script without a
// database (for a script that creates one).
std::string Isql(const std::string& databasePath, const std::string& script);

// Creates the database file at path with isql-fb, in SQL dialect 1 or 3 and
// through a UTF8 connection (so that the script's text reaches each column
// in its own character set), and runs the script in it. Fails the test when
// a statement of the script fails.
void MakeIsqlDatabase(const std::string& path, int dialect, const std::string& script);

// A temporary directory with a new database in it.
class AuthoringTest : public ::testing::Test {
public:
    // Runs one statement of plain SQL in a transaction of its own; it must succeed.
    void Sql(const Orvane::Platform::String& sql);

protected:
    void SetUp() override;
    void TearDown() override;
    // Closes and opens the database again.
    void Reopen();

    std::unique_ptr<TestSupport::ScopedTempDir> m_Dir;
    std::string m_Path;
    std::unique_ptr<GAuthoring> m_Db;
};

std::string Utf8(const Orvane::Platform::String& text);

}  // namespace AuthoringTest
