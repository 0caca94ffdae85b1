// Index definitions of every kind that Firebird makes (descending, inactive,
// on an expression, for a constraint), read in both dialects, and what a
// save does with the direction of an index.

#include <gtest/gtest.h>

#include <algorithm>

#include <orvane/authoring/data_exception.h>
#include "authoring_fixture.h"

namespace Platform = Orvane::Platform;

namespace AuthoringTest {
namespace {

using Orvane::Data::DataException;
using Orvane::Data::DBError;
using Orvane::Data::IndexConstraint;

const char* const kIndexScript =
    "CREATE TABLE P (ID INTEGER NOT NULL, CODE VARCHAR(10) NOT NULL, CONSTRAINT P_PK PRIMARY KEY (ID), "
    "CONSTRAINT P_UQ UNIQUE (CODE));\n"
    "CREATE TABLE C (ID INTEGER, PID INTEGER, CONSTRAINT C_FK FOREIGN KEY (PID) REFERENCES P (ID));\n"
    "CREATE TABLE K (A INTEGER, B VARCHAR(10));\n"
    "CREATE DESCENDING INDEX K_DESC ON K (A, B);\n"
    "CREATE UNIQUE DESCENDING INDEX K_UDESC ON K (B);\n"
    "CREATE INDEX K_OFF ON K (B);\n"
    "ALTER INDEX K_OFF INACTIVE;\n"
    "CREATE INDEX K_EXPR ON K COMPUTED BY (UPPER(B));\n"
    "CREATE INDEX K_PLAIN ON K (A);\n"
    "INSERT INTO K VALUES (1, 'a');\n";

struct ExpectedIndex {
    const char16_t* table;
    const char16_t* name;
    DataIndex::StringList columns;
    bool unique;
    bool descending;
    bool active;
    const char16_t* expression;
    IndexConstraint constraint;
};

std::vector<std::shared_ptr<DataIndex>> SortedIndices(GAuthoring& db, const Platform::String& table) {
    auto indices = db.Indices(table);
    std::sort(indices.begin(), indices.end(), [](const auto& a, const auto& b) { return a->Name() < b->Name(); });
    return indices;
}

class IndexKindsTest : public AuthoringTest, public ::testing::WithParamInterface<int> {};

// An index on an expression made Indices raise "Error in the application."
// and every other kind came back as a plain ascending index.
TEST_P(IndexKindsTest, IndicesTellDirectionActivityExpressionAndConstraint) {
    const std::string path = TestSupport::DatabasePath(m_Dir->path(), "fixture.fdb");
    MakeIsqlDatabase(path, GetParam(), kIndexScript);
    GAuthoring db(Platform::FromUtf8(path));
    const ExpectedIndex expected[] = {
        {u"C", u"C_FK", {u"PID"}, false, false, true, u"", IndexConstraint::ic_foreign_key},
        {u"K", u"K_DESC", {u"A", u"B"}, false, true, true, u"", IndexConstraint::ic_none},
        {u"K", u"K_EXPR", {}, false, false, true, u"(UPPER(B))", IndexConstraint::ic_none},
        {u"K", u"K_OFF", {u"B"}, false, false, false, u"", IndexConstraint::ic_none},
        {u"K", u"K_PLAIN", {u"A"}, false, false, true, u"", IndexConstraint::ic_none},
        {u"K", u"K_UDESC", {u"B"}, true, true, true, u"", IndexConstraint::ic_none},
        {u"P", u"P_PK", {u"ID"}, true, false, true, u"", IndexConstraint::ic_primary_key},
        {u"P", u"P_UQ", {u"CODE"}, true, false, true, u"", IndexConstraint::ic_unique},
    };
    std::vector<std::shared_ptr<DataIndex>> read;
    for (const char16_t* table : {u"C", u"K", u"P"}) {
        for (auto& index : SortedIndices(db, table))
            read.push_back(index);
    }
    ASSERT_EQ(read.size(), std::size(expected));
    for (size_t i = 0; i < read.size(); ++i) {
        const DataIndex& index = *read[i];
        SCOPED_TRACE(Utf8(expected[i].name));
        EXPECT_EQ(index.Name(), expected[i].name);
        EXPECT_EQ(*index.Columns(), expected[i].columns);
        EXPECT_EQ(index.Unique(), expected[i].unique);
        EXPECT_EQ(index.Descending(), expected[i].descending);
        EXPECT_EQ(index.Active(), expected[i].active);
        EXPECT_EQ(index.Expression(), expected[i].expression);
        EXPECT_EQ(index.Constraint(), expected[i].constraint);
    }

    // A table with such indices is saved over with the ones a host keeps;
    // the others go.
    auto kept = SortedIndices(db, u"K");
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [](const auto& index) { return !index->Active() || !index->Expression().empty(); }),
               kept.end());
    db.Save(*db.Table(u"K"), &kept);
    std::vector<std::pair<Platform::String, bool>> after;
    for (const auto& index : SortedIndices(db, u"K"))
        after.emplace_back(index->Name(), index->Descending());
    EXPECT_EQ(after, (std::vector<std::pair<Platform::String, bool>>{
                         {u"K_DESC", true}, {u"K_PLAIN", false}, {u"K_UDESC", true}}));
}

INSTANTIATE_TEST_SUITE_P(Dialects, IndexKindsTest, ::testing::Values(1, 3),
                         [](const auto& info) { return "Dialect" + std::to_string(info.param); });

class IndexDirectionTest : public AuthoringTest {
protected:
    static Platform::DataTable Table(bool in_WithC) {
        std::vector<ColumnDefinition> columns{{u"A", DataType::Int32}, {u"B", DataType::String, 10}};
        if (in_WithC)
            columns.push_back({u"C", DataType::Int16});
        std::vector<Value> row{Value(int32_t{1}), Value(u"x")};
        if (in_WithC)
            row.push_back(Value(int16_t{2}));
        return MakeTable(u"T", columns, {row});
    }
    static Indices List(bool in_DescendingA, bool in_DescendingB) {
        Indices indices{MakeIndex(u"T_A", {u"A"}, false), MakeIndex(u"T_B", {u"B", u"A"}, true)};
        indices[0]->SetDescending(in_DescendingA);
        indices[1]->SetDescending(in_DescendingB);
        return indices;
    }
    // Each index's name and direction, as the catalog has them.
    std::vector<std::pair<Platform::String, bool>> Directions() {
        std::vector<std::pair<Platform::String, bool>> directions;
        for (const auto& index : m_Db->Indices(u"T"))
            directions.emplace_back(index->Name(), index->Descending());
        std::sort(directions.begin(), directions.end());
        return directions;
    }
};

// Statements that change nothing: queries and transaction events.
bool WritesNothing(const std::vector<std::string>& in_Trace) {
    return std::all_of(in_Trace.begin(), in_Trace.end(), [](const std::string& s) {
        return s.rfind("SELECT ", 0) == 0 || (s.rfind("<", 0) == 0 && s.rfind("<execute>", 0) != 0);
    });
}

TEST_F(IndexDirectionTest, ASaveWritesDescendingIndicesAndKeepsTheOnesItRepeats) {
    // New table, then the same columns (filled in place), then new columns
    // (built aside and swapped in, the list going through the save's record).
    auto indices = List(true, false);
    const std::vector<std::pair<Platform::String, bool>> expected{{u"T_A", true}, {u"T_B", false}};
    m_Db->Save(Table(false), &indices);
    EXPECT_EQ(Directions(), expected);
    {
        // Each index statement is only prepared (the server checks the
        // name), never run, and nothing is dropped.
        StatementTrace trace;
        m_Db->Save(Table(false), &indices);
        const auto& statements = trace.Statements();
        for (const char* statement : {"CREATE DESCENDING INDEX T_A ON T (A)", "CREATE UNIQUE INDEX T_B ON T (B, A)"}) {
            EXPECT_EQ(std::count(statements.begin(), statements.end(), statement), 1) << statement;
        }
        EXPECT_EQ(std::count_if(statements.begin(), statements.end(),
                                [](const std::string& s) { return s.rfind("DROP INDEX", 0) == 0; }),
                  0);
    }
    EXPECT_EQ(Directions(), expected);
    m_Db->Save(Table(true), &indices);
    EXPECT_EQ(Directions(), expected);
}

// Turning an index round, or dropping a constraint's index, is refused
// before any statement writes; the table stays as it was.
TEST_F(IndexDirectionTest, ASaveThatWouldTurnAnIndexOrDropAConstraintIsRefusedBeforeItWrites) {
    auto indices = List(true, false);
    m_Db->Save(Table(false), &indices);
    Sql(u"CREATE TABLE P (ID INTEGER NOT NULL PRIMARY KEY)");
    const struct {
        const char* name;
        const char16_t* table;
        Indices indices;
        DBError error;
        int32_t position;
    } cases[] = {
        {"a descending index made ascending", u"T", List(false, false), DBError::err_invalid_data_in_index, 0},
        {"an ascending index made descending", u"T", List(true, true), DBError::err_invalid_data_in_index, 1},
        {"a table with a primary key", u"P", {}, DBError::err_cant_begin_saving, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Snapshot(*m_Db, c.table);
        auto table = c.table == Platform::String(u"T")
                         ? Table(true)
                         : MakeTable(u"P", {{u"ID", DataType::Int32}}, {{Value(int32_t{1})}});
        StatementTrace trace;
        try {
            m_Db->Save(table, &c.indices);
            ADD_FAILURE() << "saved";
        } catch (const DataException& e) {
            EXPECT_EQ(e.ErrorState(), c.error);
            EXPECT_EQ(e.RowId(), c.position);
        }
        EXPECT_TRUE(WritesNothing(trace.Statements())) << ::testing::PrintToString(trace.Statements());
        EXPECT_EQ(Snapshot(*m_Db, c.table), before);
    }
    EXPECT_EQ(Leftovers(*m_Db), "");
}

}  // namespace
}  // namespace AuthoringTest
