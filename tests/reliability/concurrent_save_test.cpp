// Two users of one database at once, through a Firebird server: one saves a
// table while the other has loaded it or is loading it. Whatever point of the
// save the reader's load falls on, it sees the old table or the new one,
// complete: never a mixture, never an empty table. A save that the server
// refuses because another user has the table in use fails with
// err_saving_table and leaves the table as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "authoring_fixture.h"
#include "crash_scenarios.h"
#include "db/statement_observer.h"
#include "reliability_support.h"

namespace Platform = Orvane::Platform;

namespace {

using AuthoringTest::ColumnDefinition;
using AuthoringTest::MakeTable;
using Orvane::Data::DataException;
using Orvane::Data::DBError;
using Orvane::Data::GAuthoring;
using Platform::DataType;
using Platform::Value;

Platform::DataTable OldItems() {
    return MakeTable(u"ITEMS", {{u"ID", DataType::Int32}, {u"NAME", DataType::String, 20}},
                     {{int32_t{1}, Platform::String(u"old one")},
                      {int32_t{2}, Platform::String(u"old two")},
                      {int32_t{3}, Value()}});
}

// Each version of the table has its own indices: a reader must see the
// rows and the indices of the same version.
const std::vector<std::shared_ptr<Orvane::Data::DataIndex>> kOldIndices = {
    AuthoringTest::MakeIndex(u"ITEMS_ID", {u"ID"}, true), AuthoringTest::MakeIndex(u"ITEMS_NAME", {u"NAME"}, false)};
const std::vector<std::shared_ptr<Orvane::Data::DataIndex>> kNewIndices = {
    AuthoringTest::MakeIndex(u"ITEMS_NEW_ID", {u"ID"}, false)};

// The table as a reader sees it: columns, rows and index definitions.
std::string View(GAuthoring& in_Db) {
    std::string out = Reliability::Contents(*in_Db.Table(u"ITEMS"));
    std::vector<std::string> indices;
    for (const auto& index : in_Db.Indices(u"ITEMS")) {
        std::string line = Platform::ToUtf8(index->Name()) + (index->Unique() ? " unique:" : ":");
        for (const auto& column : *index->Columns())
            line += " " + Platform::ToUtf8(column);
        indices.push_back(line + "\n");
    }
    std::sort(indices.begin(), indices.end());
    for (const auto& line : indices)
        out += line;
    return out;
}

struct Scenario {
    const char* name;
    Platform::DataTable (*make)();
    Platform::DataTable (*old)() = OldItems;
    const std::vector<std::shared_ptr<Orvane::Data::DataIndex>>* oldIndices = &kOldIndices;
    int dialect = 1;  // of the database
};

// The new contents keep the columns: only rows change.
Platform::DataTable SameColumns() {
    return MakeTable(u"ITEMS", {{u"ID", DataType::Int32}, {u"NAME", DataType::String, 20}},
                     {{int32_t{10}, Platform::String(u"new ten")}, {int32_t{11}, Platform::String(u"new eleven")}});
}

// The new contents have other columns, a Unicode one among them, so the
// table itself is replaced.
Platform::DataTable OtherColumns() {
    Platform::DataTable table =
        MakeTable(u"ITEMS", {{u"ID", DataType::Int32}, {u"LABEL", DataType::String, 30}, {u"PRICE", DataType::Double}},
                  {{int32_t{20}, Platform::String(u"new twenty \U0001F600 ʤ"), 1.5}});
    table.Columns()[1].SetUnicode(true);
    return table;
}

// The same columns with more rows than one block statement holds (255 rows
// of these columns), the last block partial.
Platform::DataTable ManyRows() {
    std::vector<std::vector<Value>> rows;
    for (int32_t i = 0; i < 600; ++i)
        rows.push_back({Value(100 + i), Value(u"new " + Platform::ToString(int64_t{i}))});
    return MakeTable(u"ITEMS", {{u"ID", DataType::Int32}, {u"NAME", DataType::String, 20}}, rows);
}

// A database of dialect 3 whose table of every kind of column gets another
// column: declared, built and swapped in as dialect 3 declares its types.
Platform::DataTable OldKinds() { return AuthoringTest::KindsTable(false); }
Platform::DataTable NewKinds() { return AuthoringTest::KindsTable(true); }
const std::vector<std::shared_ptr<Orvane::Data::DataIndex>> kKindsIndices = {
    AuthoringTest::MakeIndex(u"ITEMS_ID", {u"ID"}, true)};

const Scenario kScenarios[] = {{"SameColumns", SameColumns},
                               {"OtherColumns", OtherColumns},
                               {"ManyRows", ManyRows},
                               {"Kinds", NewKinds, OldKinds, &kKindsIndices, 3}};

void PrintTo(const Scenario& in_Scenario, std::ostream* out) { *out << in_Scenario.name; }

class TwoUsers : public testing::TestWithParam<Scenario> {
protected:
    void SetUp() override {
        if (!TestSupport::UsingServer()) {
            GTEST_SKIP() << "needs a Firebird server (ORVANE_TEST_DB_HOST)";
        }
        m_Dir = std::make_unique<TestSupport::ScopedTempDir>();
        m_Path = TestSupport::DatabasePath(m_Dir->path(), "shared.fdb");
        if (GetParam().dialect == 3) {
            AuthoringTest::MakeIsqlDatabase(m_Path, 3, "");
            m_Writer = std::make_unique<GAuthoring>(Platform::FromUtf8(m_Path));
        } else {
            m_Writer = GAuthoring::Create(Platform::FromUtf8(m_Path));
        }
        ASSERT_NE(m_Writer, nullptr);
        m_Writer->Save(GetParam().old(), GetParam().oldIndices);
        m_Reader = std::make_unique<GAuthoring>(Platform::FromUtf8(m_Path));
        m_Old = View(*m_Reader);
    }

    void TearDown() override {
        Orvane::DB::SetStatementObserver(nullptr);
        m_Reader.reset();
        m_Writer.reset();
        m_Dir.reset();
    }

    // The reader's view of the table, or why it could not load it.
    std::string ReaderView() {
        try {
            return View(*m_Reader);
        } catch (const std::exception& e) {
            return std::string("load failed: ") + e.what();
        }
    }

    // What a user who opens the database now sees.
    std::string FreshView() {
        GAuthoring fresh(Platform::FromUtf8(m_Path));
        return View(fresh);
    }

    std::unique_ptr<TestSupport::ScopedTempDir> m_Dir;
    std::string m_Path;
    std::unique_ptr<GAuthoring> m_Writer;
    std::unique_ptr<GAuthoring> m_Reader;
    std::string m_Old;
};

// The writer's session announces every statement and every transaction event
// before it runs them; at each of those points the reader loads the table.
TEST_P(TwoUsers, ReaderLoadingAtEveryStepOfTheSaveSeesOldOrNew) {
    std::vector<std::string> points;
    std::vector<std::string> views;
    bool readerRunning = false;
    Orvane::DB::SetStatementObserver([&](std::string_view in_Event) {
        if (readerRunning)
            return;  // the reader's own statements
        readerRunning = true;
        points.emplace_back(in_Event);
        views.push_back(ReaderView());
        readerRunning = false;
    });
    m_Writer->Save(GetParam().make(), &kNewIndices);
    Orvane::DB::SetStatementObserver(nullptr);

    const std::string saved = FreshView();
    EXPECT_NE(saved, m_Old);
    EXPECT_EQ(ReaderView(), saved) << "the reader, open all along, must see the saved table";
    ASSERT_FALSE(views.empty());
    for (size_t i = 0; i < views.size(); ++i) {
        EXPECT_TRUE(views[i] == m_Old || views[i] == saved)
            << "before the writer's step " << i << " (" << points[i] << ") the reader saw:\n"
            << views[i] << "\nold:\n"
            << m_Old << "new:\n"
            << saved;
    }
}

// The reader is in the middle of its load (columns read, rows not yet; or
// rows fetched, not yet parsed) when the whole save runs.
TEST_P(TwoUsers, SaveDuringTheReadersLoadGivesOldOrNew) {
    for (const std::u16string stage : {u"Sending query...", u"Parsing table..."}) {
        SCOPED_TRACE(Platform::ToUtf8(stage));
        m_Writer->Save(GetParam().old(), GetParam().oldIndices);
        // The load in the middle of which the save runs gives rows only.
        const std::string old = Reliability::Contents(*m_Reader->Table(u"ITEMS"));
        bool saved = false;
        std::string seen;
        try {
            auto table = m_Reader->Table(u"ITEMS", [&](const Platform::String& in_Text, float) {
                if (!saved && in_Text == stage) {
                    saved = true;
                    m_Writer->Save(GetParam().make(), &kNewIndices);
                }
            });
            seen = Reliability::Contents(*table);
        } catch (const std::exception& e) {
            seen = std::string("load failed: ") + e.what();
        }
        ASSERT_TRUE(saved);
        const std::string now = Reliability::Contents(*GAuthoring(Platform::FromUtf8(m_Path)).Table(u"ITEMS"));
        EXPECT_TRUE(seen == old || seen == now) << "the reader saw:\n" << seen << "\nold:\n" << old << "new:\n" << now;
    }
}

// Another user keeps a query on the table open. The server makes a save
// that needs the table or its indices for itself wait for that user, up to
// the session's lock time-out, and then refuses it: the save fails with
// err_saving_table, and says what it left. Before its point of no return the
// table is as it was; after it the new table is what every reader gets, and
// the saver's next load finishes the swap once the other user lets go. A
// save that only replaces rows goes through. The other user gives the table
// up after a deadline, so that a save which waits for it shows as a
// failure, not a hang.
TEST_P(TwoUsers, SaveWhileAnotherUserHasTheTableOpen) {
    Reliability::CursorHolder holder(m_Path, "ITEMS", std::chrono::seconds(20));
    ASSERT_TRUE(holder.Ok()) << holder.Error();
    bool refused = false;
    auto outcome = Orvane::Data::SaveOutcome::so_old_table;
    try {
        m_Writer->Save(GetParam().make(), nullptr);
    } catch (const DataException& e) {
        refused = true;
        outcome = e.Outcome();
        EXPECT_EQ(e.ErrorState(), DBError::err_saving_table);
        EXPECT_EQ(e.RowId(), -1);
    }
    const bool waited = holder.Release();
    EXPECT_FALSE(waited) << "the save waited until the other user closed the table";
    const std::string afterSave = ReaderView();
    if (refused && outcome == Orvane::Data::SaveOutcome::so_old_table) {
        EXPECT_EQ(afterSave, m_Old) << "a save refused before its point of no return leaves the table as it was";
    } else {
        EXPECT_NE(afterSave, m_Old) << "a save past its point of no return gives the new table";
    }
    std::cout << GetParam().name << ": save " << (refused ? "refused" : "accepted")
              << (outcome == Orvane::Data::SaveOutcome::so_new_table ? " past its point of no return" : "")
              << (waited ? " after waiting for the other user" : "") << "\n";

    // The other user is gone: the saver's next load finishes what is left;
    // the table is complete, the same for everyone.
    const std::string finished = View(*m_Writer);
    EXPECT_EQ(FreshView(), finished);
    EXPECT_EQ(ReaderView(), finished);
    EXPECT_EQ(finished, afterSave);
}

INSTANTIATE_TEST_SUITE_P(Server, TwoUsers, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) { return info.param.name; });

}  // namespace
