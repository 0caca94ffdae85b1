#include <gtest/gtest.h>

#include <orvane/authoring/data_index.h>
#include <orvane/authoring/data_index_collection.h>
#include <orvane/platform/exceptions.h>

namespace Platform = Orvane::Platform;

using Orvane::Collections::DataIndexCollection;
using Orvane::Data::DataIndex;

namespace {

std::shared_ptr<DataIndex::StringList> List(std::initializer_list<Platform::String> names) {
    return std::make_shared<DataIndex::StringList>(names);
}

}  // namespace

TEST(DataIndexTest, ListingText) {
    const DataIndex bare(u"IDX_A");
    EXPECT_EQ(bare.ToString(), u"IDX_A (0)");
    EXPECT_FALSE(bare.Unique());
    ASSERT_NE(bare.Columns(), nullptr);
    EXPECT_TRUE(bare.Columns()->empty());

    DataIndex pk(u"PK", List({u"A", u"B", u"C"}), true);
    EXPECT_EQ(pk.ToString(), u"[PK] (3)");
    pk.SetUnique(false);
    EXPECT_EQ(pk.ToString(), u"PK (3)");
    EXPECT_EQ(DataIndex(u"IDX_CUSTOMER", List({u"CUSTOMER"}), false).ToString(), u"IDX_CUSTOMER (1)");
}

TEST(DataIndexTest, SharesItsColumnList) {
    auto slots = std::make_shared<DataIndex::StringList>(3);
    DataIndex index(u"IX", slots, true);
    EXPECT_EQ(index.Columns(), slots);
    EXPECT_EQ(index.ToString(), u"[IX] (3)");

    // Filled by position through the accessor, as the catalog reader does.
    (*index.Columns())[2] = u"B";
    (*index.Columns())[0] = u"A";
    EXPECT_EQ(*slots, (DataIndex::StringList{u"A", u"", u"B"}));
    EXPECT_EQ(index.ToString(), u"[IX] (3)");

    auto other = List({u"X"});
    index.SetColumns(other);
    EXPECT_EQ(index.Columns(), other);
    EXPECT_EQ(index.ToString(), u"[IX] (1)");

    EXPECT_THROW(index.SetColumns(nullptr), Platform::ArgumentNullException);
    EXPECT_EQ(index.Columns(), other);
    EXPECT_THROW(DataIndex(u"N", nullptr, false), Platform::ArgumentNullException);
}

TEST(DataIndexCollectionTest, FindsDescriptorsByIdentity) {
    auto first = std::make_shared<DataIndex>(u"IX", List({u"A"}), false);
    auto second = std::make_shared<DataIndex>(u"IX", List({u"A"}), false);
    auto stranger = std::make_shared<DataIndex>(u"IX", List({u"A"}), false);

    DataIndexCollection indices;
    indices.Add(first);
    indices.Add(second);
    EXPECT_EQ(indices.Count(), 2);
    EXPECT_EQ(indices.IndexOf(first), 0);
    EXPECT_EQ(indices.IndexOf(second), 1);
    EXPECT_FALSE(indices.Contains(stranger));
    EXPECT_EQ(indices.IndexOf(stranger), -1);
    EXPECT_EQ(indices.IndexOf(nullptr), -1);

    indices.SetItem(0, stranger);
    EXPECT_EQ(indices.Item(0), stranger);
    EXPECT_FALSE(indices.Contains(first));

    indices.Add(second);
    indices.Remove(second);  // the first occurrence only
    EXPECT_EQ(indices.Count(), 2);
    EXPECT_EQ(indices[0], stranger);
    EXPECT_EQ(indices[1], second);

    std::vector<DataIndexCollection::Pointer> seen(indices.begin(), indices.end());
    EXPECT_EQ(seen, (std::vector<DataIndexCollection::Pointer>{stranger, second}));

    indices.RemoveAt(0);
    EXPECT_EQ(indices.Item(0), second);
    indices.Clear();
    EXPECT_EQ(indices.Count(), 0);
}

TEST(DataIndexCollectionTest, RefusalsLeaveTheCollectionUnchanged) {
    auto kept = std::make_shared<DataIndex>(u"KEPT");
    DataIndexCollection indices;
    indices.Add(kept);

    EXPECT_THROW(indices.Remove(std::make_shared<DataIndex>(u"KEPT")), Platform::ArgumentException);
    EXPECT_THROW(indices.Remove(nullptr), Platform::ArgumentNullException);
    EXPECT_THROW(indices.Add(nullptr), Platform::ArgumentNullException);
    EXPECT_THROW(indices.SetItem(0, nullptr), Platform::ArgumentNullException);
    for (int bad : {-1, 1}) {
        EXPECT_THROW(indices.Item(bad), Platform::ArgumentOutOfRangeException);
        EXPECT_THROW(indices.SetItem(bad, kept), Platform::ArgumentOutOfRangeException);
        EXPECT_THROW(indices.RemoveAt(bad), Platform::ArgumentOutOfRangeException);
    }
    ASSERT_EQ(indices.Count(), 1);
    EXPECT_EQ(indices.Item(0), kept);
}
