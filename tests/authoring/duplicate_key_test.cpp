// A save that a unique index refuses for a repeated key: the library names
// the row and the index by the host's names, whichever way the save went,
// and takes for repeated exactly what the database takes for repeated.
#include <gtest/gtest.h>

#include <cmath>

#include <orvane/authoring/data_exception.h>
#include "authoring_fixture.h"

namespace Platform = Orvane::Platform;

namespace AuthoringTest {
namespace {

using Orvane::Data::DataException;
using Orvane::Data::DBError;

class DuplicateKeyTest : public AuthoringTest {};

struct KeyCase {
    const char* what;
    std::vector<ColumnDefinition> columns;
    std::vector<std::vector<Value>> rows;
    std::vector<Platform::String> key;
    int repeatedRow;  // -1: the save succeeds
};

TEST_F(DuplicateKeyTest, TheRowAndTheIndexAreThoseTheDatabaseRefuses) {
    const double third = 0.3;
    const double nextToThird = std::nextafter(third, 1.0);  // 0.30000000000000004
    const std::vector<KeyCase> cases = {
        {"a repeated text",
         {{u"NAME", DataType::String, 10}},
         {{Value(u"a")}, {Value(u"b")}, {Value(u"a")}},
         {u"NAME"},
         2},
        {"trailing blanks (the engine pads texts)",
         {{u"NAME", DataType::String, 10}},
         {{Value(u"a")}, {Value(u"a  ")}},
         {u"NAME"},
         1},
        {"texts that differ in letter case",
         {{u"NAME", DataType::String, 10}},
         {{Value(u"a")}, {Value(u"A")}},
         {u"NAME"},
         -1},
        {"doubles one step apart", {{u"X", DataType::Double}}, {{Value(third)}, {Value(nextToThird)}}, {u"X"}, -1},
        {"0 and -0", {{u"X", DataType::Double}}, {{Value(0.0)}, {Value(-0.0)}}, {u"X"}, 1},
        {"compound keys whose joined texts meet",
         {{u"A", DataType::String, 10}, {u"B", DataType::String, 10}},
         {{Value(u"a, b"), Value(u"c")}, {Value(u"a"), Value(u"b, c")}},
         {u"A", u"B"},
         -1},
        {"a repeated compound key",
         {{u"A", DataType::String, 10}, {u"B", DataType::Int32}},
         {{Value(u"a"), Value(int32_t{1})}, {Value(u"a"), Value(int32_t{2})}, {Value(u"a"), Value(int32_t{1})}},
         {u"A", u"B"},
         2},
        {"keys with a null", {{u"X", DataType::Int32}}, {{Value()}, {Value()}}, {u"X"}, -1},
    };
    for (const auto& c : cases) {
        // A new table, a table replaced in place (same columns) and one
        // replaced by the swap (other columns, indices under temporary names).
        for (const char* path : {"new", "in place", "swap"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + path);
            m_Db->DeleteTable(u"KEYS");
            if (std::string(path) != "new") {
                auto columns = c.columns;
                if (std::string(path) == "swap") {
                    columns.push_back({u"OLD", DataType::Int32, -1});
                }
                m_Db->Save(MakeTable(u"KEYS", columns, {}), nullptr);
            }
            const Indices indices{MakeIndex(u"Keys_Plain", {c.key.front()}, false),
                                  MakeIndex(u"Keys_Unique", c.key, true)};
            const Platform::DataTable table = MakeTable(u"KEYS", c.columns, c.rows);
            try {
                m_Db->Save(table, &indices);
                EXPECT_EQ(c.repeatedRow, -1) << "saved";
                EXPECT_EQ(RowsOf(*m_Db->Table(u"KEYS")).size(), c.rows.size());
            } catch (const DataException& e) {
                EXPECT_EQ(e.ErrorState(), DBError::err_duplicate_key) << e.Detail();
                EXPECT_EQ(e.RowId(), c.repeatedRow) << e.Detail();
                EXPECT_EQ(e.IndexName(), u"Keys_Unique");
                EXPECT_NE(e.Detail().find("KEYS_UNIQUE"), std::string::npos) << e.Detail();
                EXPECT_EQ(e.Detail().find("$OV"), std::string::npos) << e.Detail();
                EXPECT_EQ(Leftovers(*m_Db), "");
            }
        }
    }
}

// Every refusal of an index carries the code of an index refusal and the
// descriptor's position, with the reason in words; none is an "Internal
// Error".
TEST_F(DuplicateKeyTest, RefusedIndexNamesCarryTheDescriptorsPosition) {
    m_Db->Save(MakeTable(u"OTHER", {{u"A", DataType::Int32}}, {}), nullptr);
    const Indices taken{MakeIndex(u"OTHER_A", {u"A"}, false)};
    m_Db->Save(MakeTable(u"OTHER", {{u"A", DataType::Int32}}, {}), &taken);
    m_Db->Save(MakeTable(u"KEYS", {{u"OLD", DataType::Int32}}, {}), nullptr);
    const struct {
        const char* what;
        Indices indices;
        int position;
        const char* detail;
    } cases[] = {
        {"a name twice", {MakeIndex(u"K_A", {u"A"}, false), MakeIndex(u"k_a", {u"A"}, true)}, 1, "comes twice"},
        {"a name another table's index has",
         {MakeIndex(u"K_A", {u"A"}, false), MakeIndex(u"OTHER_A", {u"A"}, false)},
         1,
         "is taken by an index of another table"},
        {"a column the table lacks", {MakeIndex(u"K_B", {u"B"}, false)}, 0, "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            m_Db->Save(MakeTable(u"KEYS", {{u"A", DataType::Int32}}, {{Value(int32_t{1})}}), &c.indices);
            ADD_FAILURE() << "saved";
        } catch (const DataException& e) {
            EXPECT_EQ(e.ErrorState(), DBError::err_invalid_data_in_index);
            EXPECT_EQ(e.RowId(), c.position);
            EXPECT_NE(e.Detail().find(c.detail), std::string::npos) << e.Detail();
        }
        EXPECT_EQ(m_Db->Columns(u"KEYS").front().ColumnName(), u"OLD");
        EXPECT_EQ(Leftovers(*m_Db), "");
    }
}

}  // namespace
}  // namespace AuthoringTest
