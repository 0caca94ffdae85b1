// Table list, index definitions, column definitions and the type vocabulary,
// on tables made with plain SQL.

#include <gtest/gtest.h>

#include <orvane/authoring/data_exception.h>
#include "authoring_fixture.h"

namespace Platform = Orvane::Platform;

namespace AuthoringTest {
namespace {

using Orvane::Data::DBError;

class SchemaTest : public AuthoringTest {};

TEST_F(SchemaTest, TableNamesListUserTablesOnly) {
    Sql(u"CREATE TABLE ITEMS (A INTEGER)");
    Sql(u"CREATE TABLE MYRDB$DATA (A INTEGER)");
    Sql(u"CREATE VIEW ITEMS_VIEW AS SELECT A FROM ITEMS");
    auto names = m_Db->TableNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<Platform::String>{u"ITEMS", u"ITEMS_VIEW"}));
}

TEST_F(SchemaTest, IndicesInKeyOrderWithTheirUniqueFlag) {
    Sql(u"CREATE TABLE ITEMS (A INTEGER, B INTEGER)");
    Sql(u"CREATE UNIQUE INDEX ITEMS_BA ON ITEMS (B, A)");
    Sql(u"CREATE INDEX ITEMS_A ON ITEMS (A)");
    Sql(u"CREATE TABLE BARE (A INTEGER)");
    for (const char16_t* name : {u"ITEMS", u"items"}) {
        auto indices = m_Db->Indices(name);
        ASSERT_EQ(indices.size(), 2u);
        std::sort(indices.begin(), indices.end(), [](auto& l, auto& r) { return l->Name() < r->Name(); });
        EXPECT_EQ(indices[0]->ToString(), u"ITEMS_A (1)");
        EXPECT_EQ(indices[1]->ToString(), u"[ITEMS_BA] (2)");
        EXPECT_EQ(*indices[1]->Columns(), (DataIndex::StringList{u"B", u"A"}));
    }
    EXPECT_TRUE(m_Db->Indices(u"BARE").empty());
    EXPECT_TRUE(m_Db->Indices(u"MISSING").empty());
}

TEST_F(SchemaTest, FieldsGiveTypesLengthsAndNullability) {
    Sql(u"CREATE TABLE T (V VARCHAR(40), C CHAR(10) NOT NULL, S SMALLINT, I INTEGER, F FLOAT, D DOUBLE PRECISION, "
        u"TS TIMESTAMP, N NUMERIC(9,2), B BLOB, DT DATE, CODE INTEGER)");
    Sql(u"INSERT INTO RDB$STRINGTABLE_RELATION_FIELDS VALUES ('T', 'CODE')");
    // The columns as a load gives them (the table is empty, so no value of
    // the BLOB column is read).
    const auto table = m_Db->Table(u"t");
    const auto& fields = table->Columns();
    struct Expected {
        const char16_t* name;
        DataType type;
        int32_t maxLength;
        bool allowNull;
    };
    const Expected expected[] = {
        {u"V", DataType::String, 40, true},
        {u"C", DataType::CharArray, -10, false},
        {u"S", DataType::Int16, -1, true},
        {u"I", DataType::Int32, -1, true},
        {u"F", DataType::Single, -1, true},
        {u"D", DataType::Double, -1, true},
        {u"TS", DataType::DateTime, -1, true},
        {u"N", DataType::Int32, -1, true},
        {u"B", DataType::Object, -1, true},
        {u"DT", DataType::DateTime, -1, true},  // a DATE is a TIMESTAMP in dialect 1
        {u"CODE", DataType::UInt32, -1, true},
    };
    ASSERT_EQ(static_cast<size_t>(fields.Count()), std::size(expected));
    for (int i = 0; i < fields.Count(); ++i) {
        const auto& want = expected[static_cast<size_t>(i)];
        EXPECT_EQ(fields[i].ColumnName(), want.name);
        EXPECT_EQ(fields[i].DataType(), want.type) << Utf8(want.name);
        EXPECT_EQ(fields[i].MaxLength(), want.maxLength) << Utf8(want.name);
        EXPECT_EQ(fields[i].AllowDBNull(), want.allowNull) << Utf8(want.name);
    }
    // A table that is not there has no columns to read.
    EXPECT_TRUE(GAuthoringTestPeer::Fields(*m_Db, u"MISSING").empty());
}

TEST_F(SchemaTest, ALoadWithoutTheBookkeepingTableStillSucceeds) {
    Sql(u"CREATE TABLE T (CODE INTEGER)");
    Sql(u"DROP TABLE RDB$STRINGTABLE_RELATION_FIELDS");
    Sql(u"INSERT INTO T VALUES (7)");
    const auto table = m_Db->Table(u"T");
    ASSERT_EQ(table->Columns().Count(), 1);
    EXPECT_EQ(table->Columns()[0].DataType(), DataType::Int32);
    EXPECT_EQ(RowsOf(*table), (std::vector<std::vector<Value>>{{Value(int32_t{7})}}));
}

TEST(TypeVocabularyTest, BothDirections) {
    EXPECT_EQ(GAuthoringTestPeer::TypeToString(DataType::Int32), u"INTEGER");
    EXPECT_EQ(GAuthoringTestPeer::TypeToString(DataType::String), u"VARCHAR");
    EXPECT_EQ(GAuthoringTestPeer::TypeToString(DataType::Decimal), u"DECIMAL");
    EXPECT_EQ(GAuthoringTestPeer::TypeToString(DataType::UInt32), u"UNKNOWN");
    EXPECT_EQ(GAuthoringTestPeer::TypeToString(DataType::Boolean), u"UNKNOWN");
    EXPECT_EQ(GAuthoringTestPeer::StringToType(u"varying"), DataType::String);
    EXPECT_EQ(GAuthoringTestPeer::StringToType(u"LONG"), DataType::Int32);
    EXPECT_EQ(GAuthoringTestPeer::StringToType(u"INT64"), DataType::Decimal);
    EXPECT_EQ(GAuthoringTestPeer::StringToType(u"BLOB"), DataType::Object);
}

}  // namespace
}  // namespace AuthoringTest
