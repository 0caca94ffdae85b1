#include <gtest/gtest.h>

#include "authoring_fixture.h"
#include "authoring/data_exception.h"

namespace AuthoringTest {
namespace {

using Orvane::Data::DataException;
using Orvane::Data::DBError;

class SaveTest : public AuthoringTest {};

Platform::DataTable Items(std::vector<std::vector<Value>> rows) {
    return MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 40}}, rows);
}

TEST_F(SaveTest, Smoke) {
    Indices indices{MakeIndex(u"ITEMS_ID", {u"ID"}, true)};
    m_Db->Save(Items({{Value(uint32_t{7}), Value(u"Lamp")}, {Value(uint32_t{8}), Value()}}), &indices);
    std::cout << Snapshot(*m_Db, u"ITEMS") << "--\n" << Leftovers(*m_Db) << "--\n";
    auto t = MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 40}, {u"P", DataType::Double}},
                       {{Value(uint32_t{9}), Value(u"x"), Value(1.5)}});
    m_Db->Save(t, &indices);
    std::cout << Snapshot(*m_Db, u"ITEMS") << "--\n" << Leftovers(*m_Db) << "--\n";
    m_Db->Save(t, &indices);
    std::cout << Snapshot(*m_Db, u"ITEMS") << "--\n" << Leftovers(*m_Db) << "--\n";
}

}  // namespace
}  // namespace AuthoringTest
