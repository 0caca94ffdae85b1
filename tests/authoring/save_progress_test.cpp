// A save's progress and its cancel: the steps it reports, and a save stopped
// at each of them, by Cancel() or by the host's own exception, or cancelled
// inside each of its statements. Whatever the point, the table afterwards is
// the old one, whole (or, for a cancel that reaches a swap past its point of
// no return, the new one, complete); the engine's validation finds nothing,
// nothing is left over, and the next save goes through. Another attachment
// that lists, opens, loads and saves while the save is stopped at a step
// sees the old table and leaves the save alone.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include <orvane/authoring/data_exception.h>
#include "authoring/row_batch.h"
#include "authoring_fixture.h"
#include "db/statement_observer.h"
#include "engine_validation.h"

namespace Platform = Orvane::Platform;

namespace AuthoringTest {
namespace {

using Orvane::Data::BlockUse;
using Orvane::Data::DataException;
using Orvane::Data::DBError;
using Orvane::Data::SaveOutcome;

struct Step {
    std::string text;
    float fraction;
    bool cancellable;
};

// One save of ITEMS over the old table (or none), as the host gives it.
struct Scenario {
    const char* name;
    bool hasOldTable;
    Platform::DataTable (*table)();
    Indices (*indices)();
};

Indices TwoIndices() { return {MakeIndex(u"ITEMS_ID", {u"ID"}, true), MakeIndex(u"ITEMS_NAME", {u"NAME"}, false)}; }

Platform::DataTable OldTable() {
    return MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 40}},
                     {{Value(uint32_t{1}), Value(u"one")}, {Value(uint32_t{2}), Value(u"two")}});
}

Platform::DataTable SameColumns() {
    return MakeTable(
        u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 40}},
        {{Value(uint32_t{3}), Value(u"three")}, {Value(uint32_t{4}), Value()}, {Value(uint32_t{5}), Value(u"x")}});
}

Platform::DataTable OtherColumns() {
    return MakeTable(u"ITEMS", {{u"CODE", DataType::Int32}, {u"LABEL", DataType::String, 12}},
                     {{Value(int32_t{70}), Value(u"Lamp")}, {Value(int32_t{80}), Value()}});
}

Platform::DataTable ManyRows() {
    std::vector<std::vector<Value>> rows;
    for (uint32_t i = 0; i < 600; ++i)
        rows.push_back({Value(100 + i), i % 7 == 0 ? Value() : Value(u"row " + Platform::ToString(int64_t{i}))});
    return MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 40}}, rows);
}

const Scenario kScenarios[] = {
    {"new", false, SameColumns, TwoIndices},
    {"inplace", true, SameColumns, TwoIndices},
    {"swap", true, OtherColumns, [] { return Indices{MakeIndex(u"ITEMS_CODE", {u"CODE"}, true)}; }},
    {"manyrows", true, ManyRows, TwoIndices},
};

class SaveProgressTest : public AuthoringTest, public ::testing::WithParamInterface<BlockUse> {
protected:
    void SetUp() override {
        AuthoringTest::SetUp();
        Orvane::Data::SetBlockUse(GetParam());
    }
    void TearDown() override {
        Orvane::DB::SetStatementObserver(nullptr);
        Orvane::Data::SetBlockUse(BlockUse::everywhere);
        AuthoringTest::TearDown();
    }

    // The file holds the old table (or none) again, and what the save of
    // the scenario gives is known.
    void Prepare(const Scenario& scenario) {
        m_Db->DeleteTable(u"ITEMS");
        m_Old = "<no table>";
        if (scenario.hasOldTable) {
            auto indices = TwoIndices();
            m_Db->Save(OldTable(), &indices);
            m_Old = Snapshot(*m_Db, u"ITEMS");
        }
        if (m_New.count(scenario.name) == 0) {
            auto indices = scenario.indices();
            m_Db->Save(scenario.table(), &indices);
            m_New[scenario.name] = Snapshot(*m_Db, u"ITEMS");
            Prepare(scenario);
        }
    }

    static std::string Contents(GAuthoring& db) {
        const auto names = db.TableNames();
        if (std::find(names.begin(), names.end(), u"ITEMS") == names.end())
            return "<no table>";
        return Snapshot(db, u"ITEMS");
    }

    // After a stopped save: the old table whole (or the new one, when the
    // stop came past the point of no return), as this object, a fresh
    // attachment and the engine's validation see it; the next save goes
    // through.
    void ExpectTableWhole(const Scenario& scenario, bool newTable, const std::string& where) {
        SCOPED_TRACE(where);
        const std::string expected = newTable ? m_New[scenario.name] : m_Old;
        EXPECT_EQ(Contents(*m_Db), expected);
        m_Db.reset();
        EXPECT_EQ(TestSupport::EngineValidation(m_Path), "");
        m_Db = std::make_unique<GAuthoring>(Platform::FromUtf8(m_Path));
        EXPECT_EQ(Contents(*m_Db), expected);
        EXPECT_EQ(Leftovers(*m_Db), "");
        auto indices = scenario.indices();
        m_Db->Save(scenario.table(), &indices);
        EXPECT_EQ(Snapshot(*m_Db, u"ITEMS"), m_New[scenario.name]);
    }

    std::vector<Step> StepsOf(const Scenario& scenario) {
        Prepare(scenario);
        std::vector<Step> steps;
        auto indices = scenario.indices();
        m_Db->Save(scenario.table(), &indices, [&](const Platform::String& text, float fraction, bool cancellable) {
            steps.push_back({Utf8(text), fraction, cancellable});
        });
        return steps;
    }

    std::string m_Old = "<no table>";
    std::map<std::string, std::string> m_New;
};

// The steps come in order with a fraction that never goes back; only the
// last cannot be cancelled; the rows are counted up to the last one.
TEST_P(SaveProgressTest, ReportsItsStepsInOrderUntilTheLastOneBeforeTheFinalCommit) {
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        const std::vector<Step> steps = StepsOf(scenario);
        ASSERT_GE(steps.size(), 4u);
        EXPECT_EQ(Snapshot(*m_Db, u"ITEMS"), m_New[scenario.name]);
        EXPECT_EQ(steps.front().text, "Preparing...");
        EXPECT_EQ(steps.front().fraction, 0.0f);
        EXPECT_EQ(steps.back().text, std::string(scenario.name) == "swap" ? "Replacing the table..." : "Committing...");
        EXPECT_FALSE(steps.back().cancellable);
        int writing = 0;
        for (size_t i = 0; i + 1 < steps.size(); ++i) {
            EXPECT_TRUE(steps[i].cancellable) << steps[i].text;
            EXPECT_LE(steps[i].fraction, steps[i + 1].fraction) << steps[i].text;
            writing += steps[i].text == "Writing rows..." ? 1 : 0;
        }
        EXPECT_GE(writing, 2);
        const auto last =
            std::find_if(steps.rbegin(), steps.rend(), [](const Step& s) { return s.text == "Writing rows..."; });
        EXPECT_FLOAT_EQ(last->fraction, 0.85f);
        EXPECT_EQ(
            std::count_if(steps.begin(), steps.end(), [](const Step& s) { return s.text == "Creating indices..."; }),
            static_cast<long>(scenario.indices().size()));
        EXPECT_LE(steps.back().fraction, 1.0f);
    }
}

// Stopped at any step, by Cancel() or by an exception of the host's own, the
// save fails and leaves the old table whole. A second attachment at each of
// those steps lists the table, opens the file, loads the old table and has
// its own save of the table refused, changing nothing.
TEST_P(SaveProgressTest, StoppedAtAnyStepTheSaveLeavesTheOldTableWhole) {
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        const std::vector<Step> steps = StepsOf(scenario);
        for (size_t stop = 0; stop < steps.size(); ++stop) {
            // Of the many row steps: the first, one in the middle and the last.
            if (steps[stop].text == "Writing rows..." && stop > 0 && stop + 1 < steps.size() &&
                steps[stop - 1].text == "Writing rows..." && steps[stop + 1].text == "Writing rows..." &&
                stop != steps.size() / 2)
                continue;
            for (const bool byCancel : {true, false}) {
                const std::string where = "stopped at step " + std::to_string(stop + 1) + " (" + steps[stop].text +
                                          ") by " + (byCancel ? "Cancel()" : "an exception of the host");
                SCOPED_TRACE(where);
                Prepare(scenario);
                size_t call = 0;
                std::string seenBySecond;
                DBError secondSave = DBError::err_no_error;
                auto indices = scenario.indices();
                try {
                    m_Db->Save(scenario.table(), &indices, [&](const Platform::String&, float, bool) {
                        if (call++ != stop)
                            return;
                        GAuthoring second(Platform::FromUtf8(m_Path));
                        const auto names = second.TableNames();
                        // A table's first save lists the table while it
                        // fills it; what others see of it then is not this
                        // test's business.
                        if (scenario.hasOldTable) {
                            EXPECT_EQ(std::count(names.begin(), names.end(), u"ITEMS"), 1);
                            seenBySecond = Contents(second);
                        }
                        // At the first step the save has claimed nothing yet.
                        try {
                            if (stop > 0)
                                second.Save(OtherColumns(), nullptr);
                        } catch (const DataException& e) {
                            secondSave = e.ErrorState();
                        }
                        if (byCancel)
                            m_Db->Cancel();
                        else
                            throw std::runtime_error("stopped by the host");
                    });
                    ADD_FAILURE() << "the save went through";
                } catch (const DataException& e) {
                    EXPECT_TRUE(byCancel) << e.what();
                    EXPECT_EQ(e.ErrorState(), DBError::err_saving_table);
                    EXPECT_EQ(e.Detail(), "operation was cancelled");
                    EXPECT_EQ(e.Outcome(), SaveOutcome::so_old_table);
                } catch (const std::runtime_error& e) {
                    EXPECT_FALSE(byCancel);
                    EXPECT_STREQ(e.what(), "stopped by the host");
                }
                if (scenario.hasOldTable) {
                    EXPECT_EQ(seenBySecond, m_Old);
                }
                EXPECT_EQ(secondSave, stop > 0 ? DBError::err_cant_begin_saving : DBError::err_no_error);
                ExpectTableWhole(scenario, false, where);
            }
        }
    }
}

// The engine is asked to cancel as each statement of a save starts (rows
// one at a time, as the embedded engine sends them; the blocks of a server
// stop as their rows do in the crash proof). The save fails or goes
// through; the table is the old one whole, or the new one complete when the
// cancel came past the point of no return.
using SaveCancelTest = SaveProgressTest;

TEST_P(SaveCancelTest, CancelledInsideAnyStatementTheTableIsOldOrNew) {
    for (const Scenario& scenario : kScenarios) {
        if (std::string(scenario.name) == "new" || std::string(scenario.name) == "manyrows")
            continue;  // their statements are those of the two others
        SCOPED_TRACE(scenario.name);
        Prepare(scenario);
        size_t statements = 0;
        {
            Orvane::DB::SetStatementObserver([&](std::string_view) { ++statements; });
            auto indices = scenario.indices();
            m_Db->Save(scenario.table(), &indices);
            Orvane::DB::SetStatementObserver(nullptr);
        }
        int failed = 0;
        for (size_t at = 1; at <= statements; ++at) {
            const std::string where = "cancelled at statement " + std::to_string(at);
            Prepare(scenario);
            size_t seen = 0;
            std::string text;
            Orvane::DB::SetStatementObserver([&](std::string_view statement) {
                if (++seen == at) {
                    text = statement;
                    m_Db->Cancel();
                }
            });
            bool newTable = true;
            auto indices = scenario.indices();
            try {
                m_Db->Save(scenario.table(), &indices);
            } catch (const DataException& e) {
                ++failed;
                newTable = e.Outcome() == SaveOutcome::so_new_table;
            }
            Orvane::DB::SetStatementObserver(nullptr);
            ExpectTableWhole(scenario, newTable, where + ": " + text);
        }
        EXPECT_GT(failed, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(BlockUses, SaveProgressTest, ::testing::Values(BlockUse::everywhere, BlockUse::through_server),
                         [](const auto& info) {
                             return std::string(info.param == BlockUse::everywhere ? "Blocks" : "RowByRow");
                         });
INSTANTIATE_TEST_SUITE_P(BlockUses, SaveCancelTest, ::testing::Values(BlockUse::through_server),
                         [](const auto&) { return std::string("RowByRow"); });

}  // namespace
}  // namespace AuthoringTest
