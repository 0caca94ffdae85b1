// Two attachments and one save, the races between them forced in order: one
// side is held at a statement event of its session while the other does its
// part. Whatever the order, the table is wholly old or wholly new, every
// row once and every index there, and a save reports success only when
// that is what it left.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include <orvane/authoring/data_exception.h>
#include "authoring/save_names.h"
#include "authoring_fixture.h"
#include "crash_scenarios.h"
#include "db/statement_observer.h"

namespace Platform = Orvane::Platform;

namespace AuthoringTest {
namespace {

using Orvane::Data::DataException;
using Orvane::Data::DBError;
using Orvane::Data::SaveOutcome;

// Runs in_Other once, the first time the session reaches an event that
// in_At accepts; the events of in_Other itself pass by.
class HoldAt {
public:
    HoldAt(std::function<bool(std::string_view)> in_At, std::function<void()> in_Other) {
        Orvane::DB::SetStatementObserver(
            [this, at = std::move(in_At), other = std::move(in_Other)](std::string_view in_Event) {
                if (m_Inside || m_Reached || !at(in_Event))
                    return;
                m_Inside = true;
                m_Reached = true;
                other();
                m_Inside = false;
            });
    }
    ~HoldAt() { Orvane::DB::SetStatementObserver(nullptr); }
    HoldAt(const HoldAt&) = delete;
    HoldAt& operator=(const HoldAt&) = delete;
    bool Reached() const { return m_Reached; }

private:
    bool m_Inside = false;
    bool m_Reached = false;
};

bool StartsWith(std::string_view in_Text, std::string_view in_Prefix) { return in_Text.rfind(in_Prefix, 0) == 0; }

Platform::DataTable OldItems() {
    return MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 40}},
                     {{Value(uint32_t{1}), Value(u"one")}, {Value(uint32_t{2}), Value(u"two")}});
}
Indices OldIndices() { return {MakeIndex(u"ITEMS_ID", {u"ID"}, true), MakeIndex(u"ITEMS_NAME", {u"NAME"}, false)}; }

// New columns: the table is built under a temporary name and swapped in.
Platform::DataTable NewItems() {
    return MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"QTY", DataType::Int16}},
                     {{Value(uint32_t{7}), Value(int16_t{3})},
                      {Value(uint32_t{8}), Value(int16_t{4})},
                      {Value(uint32_t{9}), Value()}});
}
Indices NewIndices() { return {MakeIndex(u"ITEMS_ID", {u"ID"}, true), MakeIndex(u"ITEMS_QTY", {u"QTY"}, false)}; }

// What another user sees of ITEMS: "<no table>" when it is not listed
// (and its load is refused as that of a missing table), else its contents; and
// whatever else the list holds that it must not (a temporary table, the
// table twice).
std::string ViewOf(GAuthoring& in_Db);

std::string View(GAuthoring& in_Db) {
    try {
        return ViewOf(in_Db);
    } catch (const std::exception& e) {
        return std::string("failed: ") + e.what() + " " + e.what() + "\n";
    }
}

std::string ViewOf(GAuthoring& in_Db) {
    const auto names = in_Db.TableNames();
    std::string out;
    for (const auto& name : names) {
        if (Orvane::Data::IsTemporaryName(name))
            out += "listed: " + Utf8(name) + "\n";
    }
    const auto items = std::count(names.begin(), names.end(), u"ITEMS");
    if (items > 1)
        out += "listed twice\n";
    if (items == 0) {
        // As a table that does not exist: err_unknown_table.
        try {
            in_Db.Table(u"ITEMS");
            out += "loaded although not listed\n";
        } catch (const DataException& e) {
            if (e.ErrorState() != Orvane::Data::DBError::err_unknown_table)
                out += "refused with " + std::to_string(static_cast<int>(e.ErrorState())) + "\n";
        } catch (const Platform::ApplicationException& e) {
            out += std::string("refused: ") + e.what() + "\n";
        }
        if (!in_Db.Indices(u"ITEMS").empty())
            out += "indices although not listed\n";
        return out + "<no table>\n";
    }
    // The load's view: columns (string-table columns by their type), rows
    // and indices; the bookkeeping rows are the save's own business while it
    // runs.
    std::istringstream snapshot(Snapshot(in_Db, u"ITEMS"));
    for (std::string line; std::getline(snapshot, line);) {
        if (line.find('|') == std::string::npos)
            out += line + "\n";
    }
    return out;
}

// The rows of ITEMS counted by ID: each must be there once.
std::string Duplicates(GAuthoring& in_Db) {
    return QueryText(in_Db, u"SELECT CAST(ID AS VARCHAR(10)) FROM ITEMS GROUP BY ID HAVING COUNT(*) <> 1");
}

class SaveRaces : public AuthoringTest {
protected:
    // The table as a save of in_Table with in_Indices leaves it, saved in a
    // file of its own.
    // in_View: as another user sees it (View), else in full (Snapshot).
    std::string Reference(const Platform::DataTable& in_Table, const Indices& in_Indices, bool in_Old = true,
                          bool in_View = false) {
        TestSupport::ScopedTempDir dir;
        auto db = GAuthoring::Create(Platform::FromUtf8(TestSupport::DatabasePath(dir.path(), "reference.fdb")));
        const auto old = OldIndices();
        if (in_Old)
            db->Save(OldItems(), &old);
        db->Save(in_Table, &in_Indices);
        return in_View ? View(*db) : Snapshot(*db, u"ITEMS");
    }
};

// At every statement and transaction event of a save, another user lists
// the tables and loads ITEMS with its indices: the table is there (old or
// new) or, for its first save, not there at all, the temporary table is
// never listed, and the reader never takes the save over. A save that
// re-attaches between its steps keeps its record: no reader copies its rows
// meanwhile, and they are there once when it reports success.
TEST_F(SaveRaces, AnotherUserAtEveryStepSeesOldOrNewAndTakesNothingOver) {
    struct Case {
        const char* what;
        bool old;
        Platform::DataTable (*table)();
        Indices (*indices)();
    };
    const Case cases[] = {{"new table", false, NewItems, NewIndices},
                          {"columns changed", true, NewItems, NewIndices},
                          {"same columns, filled in place", true,
                           [] {
                               return MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 40}},
                                                {{Value(uint32_t{5}), Value(u"five")}});
                           },
                           OldIndices}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_Db->DeleteTable(u"ITEMS");
        const auto old = OldIndices();
        if (c.old)
            m_Db->Save(OldItems(), &old);
        const std::string oldView = c.old ? View(*m_Db) : "<no table>\n";
        const auto indices = c.indices();
        const std::string newView = Reference(c.table(), indices, c.old, true);
        const std::string saved = Reference(c.table(), indices, c.old);
        GAuthoring reader(Platform::FromUtf8(m_Path));
        std::vector<std::string> seen;
        bool inside = false;
        std::vector<std::string> writes;
        Orvane::DB::SetStatementObserver([&](std::string_view in_Event) {
            if (inside) {
                // The reader's own statements: it reads and writes nothing.
                for (std::string_view write : {"INSERT", "UPDATE", "DELETE", "CREATE", "DROP"}) {
                    if (StartsWith(in_Event, write))
                        writes.emplace_back(in_Event);
                }
                return;
            }
            inside = true;
            const std::string view = View(reader);
            if (view != oldView && view != newView)
                seen.push_back("at " + std::string(in_Event.substr(0, 80)) + ":\n" + view);
            inside = false;
        });
        m_Db->Save(c.table(), &indices);
        Orvane::DB::SetStatementObserver(nullptr);
        for (const auto& bad : seen)
            ADD_FAILURE() << bad << "old:\n" << oldView << "new:\n" << newView;
        EXPECT_EQ(writes, std::vector<std::string>{}) << "the reader changed the file during the save";
        EXPECT_EQ(Snapshot(*m_Db, u"ITEMS"), saved);
        EXPECT_EQ(Duplicates(*m_Db), "");
        EXPECT_EQ(View(reader), newView);
        EXPECT_EQ(Leftovers(*m_Db), "");
    }
}

// A save of new columns killed at the event after the commit of the record's
// move to in_State: a process that is gone left it there.
void KillSaveAfter(const std::string& in_Path, const std::string& in_Events, const std::string& in_State) {
    const auto events = EventsOf(SAVE_CRASH_CHILD, in_Events, "changed");
    const std::string move = "UPDATE RDB$PENDING_SAVES SET SAVE_STATE=\"" + in_State + "\"";
    const auto at = std::find_if(events.begin(), events.end(), [&](const auto& e) { return StartsWith(e, move); });
    ASSERT_NE(at, events.end()) << move;
    const auto commit = std::find(at, events.end(), "<commit>");
    ASSERT_NE(commit, events.end());
    const long killAt = static_cast<long>(commit - events.begin()) + 2;
    const std::string command =
        std::string(SAVE_CRASH_CHILD) + " '" + in_Path + "' " + std::to_string(killAt) + " changed > /dev/null 2>&1";
    std::system(command.c_str());
}

// Several users open a file whose save a killed process left past its
// point of no return: one of them finishes it, the others leave it alone,
// whatever the order in which they read, claim and copy. Each is held at
// one step while another opens the file.
TEST_F(SaveRaces, SeveralOpenersFinishAKilledSaveOnce) {
    struct Case {
        const char* what;
        const char* state;   // where the killed save stopped
        const char* holdAt;  // the first opener's event at which the others open
    };
    const Case cases[] = {
        {"all read it before the first claims it", "S",
         "UPDATE RDB$PENDING_SAVES SET ATTACHMENT_ID=CURRENT_CONNECTION"},
        {"the others read it while the first copies", "S", "INSERT INTO ITEMS SELECT"},
        {"the others read it while the first re-creates", "D", "CREATE TABLE ITEMS ("},
        {"the others read it while the first drops the temporary table", "S", "DROP TABLE ITEMS_NEW$OV0"},
    };
    std::string expected;
    {
        auto db = GAuthoring::Create(Platform::FromUtf8(TestSupport::DatabasePath(m_Dir->path(), "new.fdb")));
        SaveOldContents(*db, "changed");
        SaveNewContents(*db, "changed");
        expected = Snapshot(*db, u"ITEMS");
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fresh = [&](const std::string& in_Name) {
            std::filesystem::remove(m_Dir->path() / in_Name);
            const std::string file = TestSupport::DatabasePath(m_Dir->path(), in_Name);
            auto db = GAuthoring::Create(Platform::FromUtf8(file));
            SaveOldContents(*db, "changed");
            return file;
        };
        const std::string events = fresh("events.fdb");
        const std::string path = fresh(std::string("killed") + c.state + ".fdb");
        KillSaveAfter(path, events, c.state);
        std::vector<std::string> seenByOthers;
        {
            HoldAt hold([&](std::string_view e) { return StartsWith(e, c.holdAt); },
                        [&] {
                            for (int i = 0; i < 2; ++i) {
                                GAuthoring other(Platform::FromUtf8(path));
                                seenByOthers.push_back(View(other));
                            }
                        });
            GAuthoring first(Platform::FromUtf8(path));
            EXPECT_TRUE(hold.Reached());
        }
        GAuthoring db(Platform::FromUtf8(path));
        EXPECT_EQ(Snapshot(db, u"ITEMS"), expected);
        EXPECT_EQ(Duplicates(db), "");
        EXPECT_EQ(Leftovers(db), "");
        for (const auto& view : seenByOthers)
            EXPECT_EQ(view, View(db)) << "another opener saw";
    }
}

// Another user's save takes one of the new index names while the swap has
// dropped the old table's indices and not yet made the new ones. The copy
// cannot make that index: the save fails past its point of no return,
// naming the index and the table in the way, and readers get the new rows
// meanwhile; the next save is refused with the same reason; once the other
// index is gone, the next load finishes the swap with every index.
TEST_F(SaveRaces, AnIndexNameTakenDuringTheSwapNeverEndsInSuccessWithoutIt) {
    const auto old = OldIndices();
    m_Db->Save(OldItems(), &old);
    const auto indices = NewIndices();
    const std::string expected = Reference(NewItems(), indices);
    const std::string expectedView = Reference(NewItems(), indices, true, true);
    GAuthoring other(Platform::FromUtf8(m_Path));
    HoldAt hold([](std::string_view e) { return e == "DROP TABLE ITEMS"; },
                [&] {
                    const Indices taken = {MakeIndex(u"ITEMS_ID", {u"A"}, false)};
                    other.Save(MakeTable(u"OTHER", {{u"A", DataType::Int32}}, {{Value(int32_t{1})}}), &taken);
                });
    try {
        m_Db->Save(NewItems(), &indices);
        ADD_FAILURE() << "the save reported success";
    } catch (const DataException& e) {
        EXPECT_EQ(e.ErrorState(), DBError::err_saving_table);
        EXPECT_EQ(e.Outcome(), SaveOutcome::so_new_table);
        EXPECT_NE(e.Detail().find("ITEMS_ID"), std::string::npos) << e.Detail();
        EXPECT_NE(e.Detail().find("OTHER"), std::string::npos) << e.Detail();
    }
    ASSERT_TRUE(hold.Reached());
    // Every reader gets the new rows, with the indices the save was given.
    EXPECT_EQ(View(other), expectedView);
    EXPECT_EQ(Duplicates(*m_Db), "");
    try {
        m_Db->Save(NewItems(), &indices);
        ADD_FAILURE() << "the next save went through";
    } catch (const DataException& e) {
        EXPECT_EQ(e.ErrorState(), DBError::err_cant_begin_saving);
        EXPECT_NE(e.Detail().find("ITEMS_ID"), std::string::npos) << e.Detail();
        EXPECT_NE(e.Detail().find("OTHER"), std::string::npos) << e.Detail();
    }
    other.DeleteTable(u"OTHER");
    EXPECT_EQ(Snapshot(*m_Db, u"ITEMS"), expected);
    EXPECT_EQ(Leftovers(*m_Db), "");
    m_Db->Save(NewItems(), &indices);
    EXPECT_EQ(Snapshot(*m_Db, u"ITEMS"), expected);
}

}  // namespace
}  // namespace AuthoringTest
