#include <gtest/gtest.h>

#include <orvane/platform/data_table.h>
#include <orvane/platform/exceptions.h>

using namespace Orvane::Platform;

namespace {

// A table with one column of the given type and one row.
struct OneColumn {
    explicit OneColumn(DataType type) : table(u"T"), row(MakeRow(table, type)) {}
    static DataRow MakeRow(DataTable& table, DataType type) {
        table.Columns().Add(DataColumn(u"ID", type));
        return table.NewRow();
    }
    DataTable table;
    DataRow row;
};

}  // namespace

TEST(DataColumnTest, DefaultsAndLookup) {
    DataColumn plain(u"Name");
    EXPECT_EQ(plain.GetDataType(), DataType::String);
    EXPECT_EQ(plain.MaxLength(), -1);
    EXPECT_TRUE(plain.AllowDBNull());

    DataColumnCollection columns;
    columns.Add(DataColumn(u"Name"));
    columns.Add(DataColumn(u"Code", DataType::CharArray));
    EXPECT_EQ(columns.Count(), 2);
    EXPECT_EQ(columns.IndexOf(u"Code"), 1);
    EXPECT_EQ(columns.IndexOf(u"CODE"), 1);  // case-insensitive fallback
    EXPECT_FALSE(columns.Contains(u"Cod"));
    EXPECT_EQ(columns[1].DataType(), DataType::CharArray);
    EXPECT_THROW(columns[2], IndexOutOfRangeException);
    EXPECT_THROW(columns[-1], IndexOutOfRangeException);

    // A duplicate name, whatever its case, is refused and nothing is added.
    EXPECT_THROW(columns.Add(DataColumn(u"NAME", DataType::Int32)), ArgumentException);
    EXPECT_EQ(columns.Count(), 2);

    // After a rename two names differ only in case: the exact one wins, the
    // ambiguous case-insensitive lookup finds nothing.
    columns[1].SetColumnName(u"NAME");
    EXPECT_EQ(columns.IndexOf(u"NAME"), 1);
    EXPECT_EQ(columns.IndexOf(u"name"), -1);
}

TEST(DataTableTest, RowsFollowTheTableColumns) {
    DataTable table(u"items");
    table.Columns().Add(DataColumn(u"ID", DataType::Int32));
    DataRow row = table.NewRow();
    EXPECT_TRUE(row[0].IsNull());
    row.Set(0, 5);
    table.Rows().Add(row);
    DataRow& stored = table.Rows()[0];

    // A column added later reads as DBNull in every existing row.
    table.Columns().Add(DataColumn(u"Name"));
    EXPECT_EQ(stored.ItemArray(), (std::vector<Value>{Value(5), Value()}));
    stored.Set(u"name", u"first");
    EXPECT_EQ(stored[1], Value(u"first"));

    // Rows stay where they are while more are added; moving the table keeps them.
    for (int i = 0; i < 100; ++i) {
        DataRow more = table.NewRow();
        more.Set(0, i);
        table.Rows().Add(more);
    }
    EXPECT_EQ(stored[u"ID"], Value(5));
    DataTable moved(std::move(table));
    EXPECT_EQ(moved.TableName(), u"items");
    EXPECT_EQ(moved.Rows().Count(), 101);
    EXPECT_EQ(moved.Rows()[100][0], Value(99));
    EXPECT_EQ(&moved.Rows()[0], &stored);
    EXPECT_EQ(table.Rows().Count(), 0);
    EXPECT_EQ(table.Columns().Count(), 0);

    EXPECT_THROW(moved.Rows()[101], IndexOutOfRangeException);
    EXPECT_THROW(stored[2], IndexOutOfRangeException);
    EXPECT_THROW(stored.Set(2, 1), IndexOutOfRangeException);
    EXPECT_THROW(stored[u"missing"], ArgumentException);

    // A row of another table is refused.
    DataTable other(u"other");
    other.Columns().Add(DataColumn(u"ID", DataType::Int32));
    EXPECT_THROW(moved.Rows().Add(other.NewRow()), ArgumentException);
    EXPECT_EQ(moved.Rows().Count(), 101);
}

TEST(DataRowTest, AcceptedConversionsKeepTheValue) {
    struct Case {
        DataType column;
        Value given;
        Value stored;
    };
    const Case cases[] = {
        {DataType::CharArray, Value(u"ABC "), Value(CharArray{u"ABC "})},
        {DataType::String, Value(CharArray{u"xy"}), Value(u"xy")},
        {DataType::UInt32, Value(0), Value(0u)},
        {DataType::UInt32, Value(2147483647), Value(2147483647u)},
        {DataType::Int32, Value(int16_t{-5}), Value(-5)},
        {DataType::Int32, Value(4000000u - 1u), Value(3999999)},
        {DataType::Int16, Value(-32768), Value(int16_t{-32768})},
        {DataType::Int32, Value(*Decimal::Parse("1234.00")), Value(1234)},
        {DataType::UInt32, Value(Decimal(4294967295)), Value(4294967295u)},
        {DataType::Decimal, Value(-7), Value(Decimal(-7))},
        {DataType::Decimal, Value(0.5), Value(*Decimal::Parse("0.5"))},
        {DataType::Double, Value(-2147483647 - 1), Value(-2147483648.0)},
        {DataType::Double, Value(0.1f), Value(static_cast<double>(0.1f))},
        {DataType::Single, Value(int16_t{300}), Value(300.0f)},
        {DataType::Object, Value(true), Value(true)},
        {DataType::Object, Value(u"x"), Value(u"x")},
        {DataType::Boolean, Value(), Value()},  // DBNull goes into any column
        {DataType::DateTime, Value(DateTime(2004, 2, 29, 1, 2, 3)), Value(DateTime(2004, 2, 29, 1, 2, 3))},
    };
    for (const auto& c : cases) {
        OneColumn t(c.column);
        t.row.Set(0, c.given);
        EXPECT_EQ(t.row[0], c.stored) << ToUtf8(DataTypeName(c.column)) << " <- " << ToUtf8(c.given.ToString());
    }
}

TEST(DataRowTest, RefusedConversionsNameColumnAndValueAndKeepTheField) {
    struct Case {
        DataType column;
        Value given;
    };
    const Case cases[] = {
        {DataType::Int32, Value(*Decimal::Parse("12.34"))},
        {DataType::UInt32, Value(-1)},
        {DataType::Int16, Value(32768)},
        {DataType::Int32, Value(4294967295u)},
        {DataType::Int32, Value(u"12")},
        {DataType::Int32, Value(1.0)},
        {DataType::Single, Value(0.1)},
        {DataType::Single, Value(16777217)},
        {DataType::Double, Value(*Decimal::Parse("0.1"))},
        {DataType::Decimal, Value(0.1 + 0.2)},
        {DataType::Decimal, Value(1e300)},
        {DataType::String, Value(5)},
        {DataType::CharArray, Value(true)},
        {DataType::DateTime, Value(u"2004-02-29")},
        {DataType::Boolean, Value(1)},
    };
    for (const auto& c : cases) {
        OneColumn t(c.column);
        t.row.Set(0, DBNull{});
        EXPECT_THROW(t.row.Set(0, c.given), ArgumentException) << ToUtf8(c.given.ToString());
        EXPECT_TRUE(t.row[0].IsNull());
    }

    OneColumn t(DataType::Int32);
    t.row.Set(0, 9);
    try {
        t.row.Set(0, *Decimal::Parse("12.34"));
        FAIL() << "12.34 stored in an Int32 column";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Couldn't store <12.34> in ID Column. Expected type is System.Int32.");
    }
    EXPECT_EQ(t.row[0], Value(9));
}

// Rows in a table keep their fields by column. Whatever a column holds, a
// field reads back as it was stored: typed values, text of 8-bit characters
// and beyond, values of several kinds in an Object column, DBNull between
// them, and fields of columns added after the rows.
TEST(DataTableTest, StoredRowsGiveBackEveryValueAsStored) {
    DataTable table(u"T");
    table.Columns().Add(DataColumn(u"ID", DataType::Int32));
    table.Columns().Add(DataColumn(u"NAME", DataType::String));
    table.Columns().Add(DataColumn(u"ANY", DataType::Object));
    const std::vector<std::vector<Value>> rows = {
        {Value(1), Value(u"caf\u00e9"), Value(2.5)},
        {Value(), Value(), Value(u"text")},
        {Value(-7), Value(u"\u0416 beyond 8 bits"), Value(DateTime(2001, 2, 3, 4, 5, 6))},
        {Value(0), Value(u""), Value()},
    };
    for (const auto& fields : rows) {
        DataRow row = table.NewRow();
        for (size_t c = 0; c < fields.size(); ++c)
            row.Set(static_cast<int>(c), fields[c]);
        table.Rows().Add(row);
    }
    table.Columns().Add(DataColumn(u"LATER", DataType::Double));
    table.Rows()[3].Set(u"LATER", 1.5);
    for (int r = 0; r < 4; ++r) {
        std::vector<Value> expected = rows[static_cast<size_t>(r)];
        expected.push_back(r == 3 ? Value(1.5) : Value());
        EXPECT_EQ(table.Rows()[r].ItemArray(), expected) << r;
    }

    // A field stored over keeps the new value; a copy of a row is a row of
    // its own, and assigning a row stores its fields in the table's row.
    DataRow& first = table.Rows()[0];
    first.Set(1, u"changed");
    DataRow copy = first;
    copy.Set(0, 99);
    EXPECT_EQ(first[0], Value(1));
    EXPECT_EQ(first[1], Value(u"changed"));
    table.Rows()[1] = copy;
    EXPECT_EQ(table.Rows()[1][0], Value(99));
    EXPECT_EQ(table.Rows()[1].ItemArray(), copy.ItemArray());

    // The text of a field read from a row outlives the field.
    const String& name = table.Rows()[2][1].AsString();
    EXPECT_EQ(name, u"\u0416 beyond 8 bits");
}
