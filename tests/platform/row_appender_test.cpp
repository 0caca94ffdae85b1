#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include <orvane/platform/data_table.h>
#include <orvane/platform/exceptions.h>
#include <orvane/platform/row_appender.h>

using namespace Orvane::Platform;

namespace {

// Stores the value through the appender's setter for its kind: the typed
// setters for the fixed-size kinds, SetLatin1 for a String of 8-bit
// characters, Set for the rest.
void AppendField(RowAppender& appender, int column, const Value& value) {
    switch (value.Kind()) {
        case DataType::Int16: appender.SetInt16(column, value.AsInt16()); return;
        case DataType::Int32: appender.SetInt32(column, value.AsInt32()); return;
        case DataType::Single: appender.SetSingle(column, value.AsSingle()); return;
        case DataType::Double: appender.SetDouble(column, value.AsDouble()); return;
        case DataType::Boolean: appender.SetBoolean(column, value.AsBoolean()); return;
        case DataType::Decimal: appender.SetDecimal(column, value.AsDecimal()); return;
        case DataType::DateTime: appender.SetDateTime(column, value.AsDateTime()); return;
        case DataType::String: {
            std::string bytes;
            for (char16_t c : value.AsString()) {
                if (c > 0xFF) {
                    appender.Set(column, value);
                    return;
                }
                bytes.push_back(static_cast<char>(c));
            }
            appender.SetLatin1(column, bytes);
            return;
        }
        default: appender.Set(column, value);
    }
}

// What a row's Set makes of the value in a column of that type: the stored
// value, or the refusal's message.
struct Outcome {
    std::optional<Value> stored;
    std::string refusal;
};

template <typename Store>
Outcome StoreInto(DataType type, const Value& value, Store store) {
    DataTable table(u"T");
    table.Columns().Add(DataColumn(u"ID", type));
    try {
        store(table, value);
    } catch (const ArgumentException& e) {
        EXPECT_EQ(table.Rows().Count(), 0);
        return {std::nullopt, e.what()};
    }
    EXPECT_EQ(table.Rows().Count(), 1);
    return {table.Rows()[0][0], {}};
}

}  // namespace

// The appender stores exactly what a row's Set stores, and refuses exactly
// what it refuses, with the same message: every setter against columns of
// its own type, of converting types, of refusing types and Object.
TEST(RowAppenderTest, StoresAndRefusesAsARowDoes) {
    const Value values[] = {
        Value(int16_t{-300}),
        Value(70000),
        Value(-1),
        Value(0.5f),
        Value(0.1),
        Value(1e300),
        Value(true),
        Value(*Decimal::Parse("12.34")),
        Value(Decimal(42)),
        Value(DateTime(2004, 2, 29, 1, 2, 3)),
        Value(u"caf\u00e9 \u00ff"),
        Value(u""),
        Value(u"\u0416 beyond 8 bits"),
        Value(CharArray{u"AB "}),
    };
    const DataType types[] = {DataType::Int16,  DataType::Int32,     DataType::UInt32,  DataType::Single,
                              DataType::Double, DataType::Decimal,   DataType::Boolean, DataType::DateTime,
                              DataType::String, DataType::CharArray, DataType::Object};
    for (DataType type : types) {
        for (const Value& value : values) {
            const Outcome byRow = StoreInto(type, value, [](DataTable& table, const Value& v) {
                DataRow row = table.NewRow();
                row.Set(0, v);
                table.Rows().Add(std::move(row));
            });
            const Outcome byAppender = StoreInto(type, value, [](DataTable& table, const Value& v) {
                RowAppender appender(table);
                AppendField(appender, 0, v);
                appender.EndRow();
            });
            const std::string what = ToUtf8(DataTypeName(type)) + " <- " + ToUtf8(value.ToString());
            EXPECT_EQ(byAppender.refusal, byRow.refusal) << what;
            EXPECT_EQ(byAppender.stored, byRow.stored) << what;
            if (byRow.stored) {
                EXPECT_EQ(byAppender.stored->Kind(), byRow.stored->Kind()) << what;
            }
        }
    }
}

// Rows built by the appender sit among rows added the usual way; fields
// not set are DBNull; a row given up by a refusal leaves nothing behind, in
// the table or in the next row; a column index out of range is refused as a
// row refuses it.
TEST(RowAppenderTest, RowsGivenUpLeaveNothingAndUnsetFieldsAreNull) {
    DataTable table(u"T");
    table.Columns().Add(DataColumn(u"ID", DataType::Int32));
    table.Columns().Add(DataColumn(u"NAME", DataType::String));
    {
        DataRow row = table.NewRow();
        row.Set(0, 1);
        table.Rows().Add(std::move(row));
    }
    {
        RowAppender appender(table);
        appender.SetInt32(0, 2);
        appender.SetLatin1(1, "two");
        appender.EndRow();
        appender.SetLatin1(1, "three");
        appender.EndRow();
        appender.SetInt32(0, 4);
        appender.SetLatin1(1, "given up");
        EXPECT_THROW(appender.SetLatin1(0, "not a number"), ArgumentException);
        EXPECT_THROW(appender.SetInt32(2, 1), IndexOutOfRangeException);
    }
    {
        DataRow row = table.NewRow();
        row.Set(0, 5);
        table.Rows().Add(std::move(row));
    }
    ASSERT_EQ(table.Rows().Count(), 4);
    EXPECT_EQ(table.Rows()[0].ItemArray(), (std::vector<Value>{Value(1), Value()}));
    EXPECT_EQ(table.Rows()[1].ItemArray(), (std::vector<Value>{Value(2), Value(u"two")}));
    EXPECT_EQ(table.Rows()[2].ItemArray(), (std::vector<Value>{Value(), Value(u"three")}));
    EXPECT_EQ(table.Rows()[3].ItemArray(), (std::vector<Value>{Value(5), Value()}));
}

// Many rows with NULLs among them, runs of NULLs longer than a word of the
// null map included, and a column added while the appender is in use: every
// field reads back as stored, and the new column takes values of its type.
TEST(RowAppenderTest, NullsAcrossManyRowsAndColumnsAddedBetweenRows) {
    DataTable table(u"T");
    table.Columns().Add(DataColumn(u"ID", DataType::Int32));
    table.Columns().Add(DataColumn(u"NAME", DataType::String));
    // Which rows hold a value: every third one is NULL, and rows 100 to 229
    // are NULL in both columns.
    const auto holds = [](int r) { return r % 3 != 1 && (r < 100 || r >= 230); };
    RowAppender appender(table);
    for (int r = 0; r < 300; ++r) {
        if (holds(r)) {
            appender.SetInt32(0, r);
            appender.SetLatin1(1, "n" + std::to_string(r));
        }
        if (r == 250) {
            table.Columns().Add(DataColumn(u"PRICE", DataType::Double));
        }
        if (r >= 250) {
            appender.SetDouble(2, r + 0.5);
            EXPECT_THROW(appender.SetDouble(3, 1.0), IndexOutOfRangeException);
        }
        appender.EndRow();
    }
    ASSERT_EQ(table.Rows().Count(), 300);
    for (int r = 0; r < 300; ++r) {
        const std::vector<Value> expected = {
            holds(r) ? Value(r) : Value(),
            holds(r) ? Value(FromLatin1("n" + std::to_string(r))) : Value(),
            r >= 250 ? Value(r + 0.5) : Value(),
        };
        ASSERT_EQ(table.Rows()[r].ItemArray(), expected) << "row " << r;
    }
}

// A text field kept as 8-bit bytes gives them without a String, also after
// being stored over; any other field gives nothing and is read as a value.
TEST(DataRowTest, Latin1TextGivesTheBytesOfEightBitTextOnly) {
    DataTable table(u"T");
    table.Columns().Add(DataColumn(u"NAME", DataType::String));
    table.Columns().Add(DataColumn(u"CODE", DataType::CharArray));
    table.Columns().Add(DataColumn(u"ID", DataType::Int32));
    for (const char16_t* name : {u"caf\u00e9", u"", u"\u0416 wide"}) {
        DataRow row = table.NewRow();
        row.Set(0, String(name));
        row.Set(1, CharArray{u"AB "});
        row.Set(2, 7);
        table.Rows().Add(std::move(row));
    }
    table.Rows().Add(table.NewRow());

    const DataRowCollection& rows = table.Rows();
    // Once the column meets a wider character it keeps whole values.
    EXPECT_EQ(rows[0].Latin1Text(0), std::nullopt);
    EXPECT_EQ(rows[0][0], Value(u"caf\u00e9"));
    EXPECT_EQ(rows[0].Latin1Text(1), std::optional<std::string_view>("AB "));
    EXPECT_EQ(rows[2].Latin1Text(1), std::optional<std::string_view>("AB "));
    EXPECT_EQ(rows[0].Latin1Text(2), std::nullopt);
    EXPECT_EQ(rows[3].Latin1Text(1), std::nullopt);
    EXPECT_THROW(rows[0].Latin1Text(3), IndexOutOfRangeException);

    DataTable narrow(u"N");
    narrow.Columns().Add(DataColumn(u"NAME", DataType::String));
    DataRow own = narrow.NewRow();
    own.Set(0, String(u"caf\u00e9"));
    EXPECT_EQ(own.Latin1Text(0), std::nullopt);  // a row of its own has no bytes to give
    narrow.Rows().Add(own);
    const std::optional<std::string_view> before = narrow.Rows()[0].Latin1Text(0);
    EXPECT_EQ(before, std::optional<std::string_view>("caf\xe9"));
    narrow.Rows()[0].Set(0, String(u"new"));
    EXPECT_EQ(narrow.Rows()[0].Latin1Text(0), std::optional<std::string_view>("new"));
    EXPECT_EQ(*before, "caf\xe9");  // the old bytes stay where they were
}

// Text too long for the store's 8-bit places (a mebibyte or more) is kept
// as it is, and so is the text stored in the column before and after it.
TEST(DataTableTest, TextOfAMebibyteOrMoreIsKeptWhole) {
    DataTable table(u"T");
    table.Columns().Add(DataColumn(u"NAME", DataType::String));
    const String longText(std::size_t{1} << 20, u'\u00e9');
    const String texts[] = {u"before", longText, u"after"};
    for (const String& text : texts) {
        RowAppender appender(table);
        std::string bytes;
        for (char16_t c : text) {
            bytes.push_back(static_cast<char>(c));
        }
        appender.SetLatin1(0, bytes);
        appender.EndRow();
    }
    DataRow row = table.NewRow();
    row.Set(0, String(longText.size() - 1, u'x'));
    table.Rows().Add(row);
    ASSERT_EQ(table.Rows().Count(), 4);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(table.Rows()[r][0].AsString(), texts[r]) << r;
    }
    EXPECT_EQ(table.Rows()[3][0].AsString(), String(longText.size() - 1, u'x'));
}
