#include "authoring_fixture.h"

#include "authoring/row_batch.h"
#include "authoring/save_names.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "db/gfirebird.h"
#include "db/statement_observer.h"

namespace Platform = Orvane::Platform;

namespace Orvane::Data {

bool GAuthoringTestPeer::StartTransaction(GAuthoring& a) { return a.m_database->StartTransaction(); }

}  // namespace Orvane::Data

namespace AuthoringTest {

std::string Utf8(const Platform::String& text) { return Platform::ToUtf8(text); }

Platform::DataTable MakeTable(const Platform::String& name, const std::vector<ColumnDefinition>& columns,
                              const std::vector<std::vector<Value>>& rows) {
    Platform::DataTable table(name);
    for (const auto& definition : columns) {
        Platform::DataColumn column(definition.name, definition.type);
        column.SetMaxLength(definition.maxLength);
        table.Columns().Add(column);
    }
    for (const auto& values : rows) {
        Platform::DataRow row = table.NewRow();
        for (size_t i = 0; i < values.size(); ++i)
            row.Set(static_cast<int>(i), values[i]);
        table.Rows().Add(std::move(row));
    }
    return table;
}

std::shared_ptr<DataIndex> MakeIndex(const Platform::String& name, std::vector<Platform::String> columns, bool unique) {
    return std::make_shared<DataIndex>(name, std::make_shared<DataIndex::StringList>(std::move(columns)), unique);
}

std::vector<std::vector<Value>> RowsOf(const Platform::DataTable& table) {
    std::vector<std::vector<Value>> rows;
    for (const auto& row : table.Rows())
        rows.push_back(row.ItemArray());
    return rows;
}

namespace {

// The saves of these tests and of the crash child send their rows in
// blocks on the embedded engine too, so that the embedded suite proves them.
const bool kBlocksEverywhere = [] {
    Orvane::Data::SetBlockUse(Orvane::Data::BlockUse::everywhere);
    return true;
}();

std::string Describe(const Value& value) {
    return Utf8(Platform::DataTypeName(value.Kind())) + ":" + Utf8(value.ToString());
}

}  // namespace

std::string QueryText(GAuthoring& db, const Platform::String& sql) {
    Orvane::DB::GTable result;
    std::ostringstream out;
    if (GAuthoringTestPeer::Exec(db, true, sql, result) != Orvane::Data::DBError::err_no_error)
        return "<failed>";
    for (uint32_t r = 0; r < result.RowCount(); ++r) {
        for (uint32_t c = 0; c < result.ColCount(); ++c) {
            const Orvane::DB::GCell* cell = result.Row(r)->Cell(c);
            if (cell->Data() == nullptr) {
                out << "NULL";
            } else {
                // The catalog's names come as dt_utf8 text, the library's own
                // tables' as zero-terminated 8-bit text.
                std::string text(*cell->Bytes());
                if (cell->Type() != Orvane::DB::dt_utf8)
                    text = text.substr(0, text.find('\0'));
                while (!text.empty() && text.back() == ' ')
                    text.pop_back();
                out << text;
            }
            out << (c + 1 < result.ColCount() ? "|" : "\n");
        }
    }
    return out.str();
}

std::string Snapshot(GAuthoring& db, const Platform::String& name) {
    std::ostringstream out;
    auto table = db.Table(name);
    for (const auto& column : table->Columns()) {
        out << Utf8(column.ColumnName()) << " " << Utf8(Platform::DataTypeName(column.DataType())) << " "
            << column.MaxLength() << "\n";
    }
    for (const auto& row : table->Rows()) {
        for (const auto& value : row.ItemArray())
            out << Describe(value) << ";";
        out << "\n";
    }
    // Indices in name order: the catalog's order is not part of the contents.
    std::vector<std::string> indices;
    for (const auto& index : db.Indices(name)) {
        std::string line = Utf8(index->ToString()) + (index->Descending() ? " descending:" : ":");
        for (const auto& column : *index->Columns())
            line.append(" ").append(Utf8(column));
        indices.push_back(line + "\n");
    }
    std::sort(indices.begin(), indices.end());
    for (const auto& line : indices)
        out << line;
    out << QueryText(db,
                     u"SELECT RDB$RELATION_NAME, RDB$RELATION_FIELD FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE "
                     u"RDB$RELATION_NAME=\"" +
                         Platform::ToUpper(name) + u"\" ORDER BY 2");
    return out.str();
}

std::string Leftovers(GAuthoring& db) {
    std::string out = QueryText(db, u"SELECT TABLE_NAME, SAVE_STATE FROM RDB$PENDING_SAVES");
    // From the catalog itself: the table list leaves the temporary tables
    // of a save under way out.
    std::istringstream relations(
        QueryText(db, u"SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0)=0"));
    for (std::string name; std::getline(relations, name);) {
        if (Orvane::Data::IsTemporaryName(Platform::FromUtf8(name)))
            out += "table " + name + "\n";
    }
    out += QueryText(db,
                     u"SELECT RDB$RELATION_NAME FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME "
                     u"LIKE \"%$OV%\"");
    return out;
}

StatementTrace::StatementTrace() {
    Orvane::DB::SetStatementObserver([this](std::string_view text) { m_Statements.emplace_back(text); });
}

StatementTrace::~StatementTrace() { Orvane::DB::SetStatementObserver(nullptr); }

std::string Isql(const std::string& databasePath, const std::string& script) {
    const std::string scriptFile = "isql-script.sql";
    std::ofstream(scriptFile) << script;
    const std::string database = databasePath.empty() ? "" : "'" + databasePath + "'";
    // Bounded: an engine that waits for ever must not hold the test.
    const std::string command = "timeout -s KILL 60 isql-fb -q -user SYSDBA " + database + " < " + scriptFile + " 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            output.append(buffer.data(), n);
        ::pclose(pipe);
    }
    std::remove(scriptFile.c_str());
    return output;
}

void MakeIsqlDatabase(const std::string& path, int dialect, const std::string& script) {
    const std::string output =
        Isql("", "SET SQL DIALECT " + std::to_string(dialect) + ";\nSET NAMES UTF8;\nCREATE DATABASE '" + path +
                     "' DEFAULT CHARACTER SET NONE;\n" + script + "\nCOMMIT;\n");
    EXPECT_EQ(output.find("failed"), std::string::npos) << output;
}

void AuthoringTest::SetUp() {
    m_Dir = std::make_unique<TestSupport::ScopedTempDir>();
    m_Path = TestSupport::DatabasePath(m_Dir->path(), "test.fdb");
    m_Db = GAuthoring::Create(Platform::FromUtf8(m_Path));
    ASSERT_NE(m_Db, nullptr);
}

void AuthoringTest::TearDown() {
    m_Db.reset();
    m_Dir.reset();
}

void AuthoringTest::Sql(const Platform::String& sql) {
    ASSERT_EQ(GAuthoringTestPeer::Exec(*m_Db, true, sql), Orvane::Data::DBError::err_no_error) << Utf8(sql);
}

void AuthoringTest::Reopen() {
    m_Db.reset();
    m_Db = std::make_unique<GAuthoring>(Platform::FromUtf8(m_Path));
}

}  // namespace AuthoringTest
