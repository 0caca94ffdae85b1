#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <orvane/core/gbuffer.h>
#include "db/gtable.h"

namespace {

using namespace Orvane::DB;
using Bytes = std::vector<std::uint8_t>;
using Orvane::Vendra::GIBuffer;
using Orvane::Vendra::GOBuffer;
using Orvane::Vendra::GSString;

Bytes Serialized(GTable& in_Table, std::uint32_t in_BlockSize = 16) {
    GIBuffer out(in_BlockSize);
    EXPECT_TRUE(in_Table.Serialize(out));
    return out.Bytes();
}

// One dt_int32 column ID with one row holding 7 (or null).
const Bytes kIdSeven = {1, 0, 0, 0, 2, 0, 0, 0, 'I', 'D', 4, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 0, 7, 0, 0, 0};
const Bytes kIdNull = {1, 0, 0, 0, 2, 0, 0, 0, 'I', 'D', 4, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0};

void FillIdTable(GTable& out_Table, const std::int32_t* in_Value) {
    out_Table.AddCol(GSString("id"), dt_int32, 0);
    out_Table.AddRow()->Cell(0)->SetData(in_Value, 4);
}

TEST(GTableSerializationTest, EmptyTableIsEightZeroBytes) {
    GTable table;
    EXPECT_EQ(Serialized(table), Bytes(8, 0));
    const Bytes zeros(8, 0);
    GOBuffer reader(zeros);
    EXPECT_TRUE(table.Deserialize(reader));
    EXPECT_EQ(table.ColCount(), 0u);
    EXPECT_EQ(table.RowCount(), 0u);
}

TEST(GTableSerializationTest, OneIntegerRowByteExact) {
    const std::int32_t seven = 7;
    GTable table;
    FillIdTable(table, &seven);
    EXPECT_EQ(Serialized(table), kIdSeven);

    GTable nulls;
    FillIdTable(nulls, nullptr);
    EXPECT_EQ(Serialized(nulls, 3), kIdNull);
}

TEST(GTableSerializationTest, DeserializeReplacesWhatTheTableHeld) {
    GTable table;
    table.AddCol(GSString("OTHER"), dt_text, 5);
    table.AddCol(GSString("MORE"), dt_double, 0);
    table.AddRow();
    table.AddRow();

    GOBuffer in(kIdSeven);
    ASSERT_TRUE(table.Deserialize(in));
    ASSERT_EQ(table.ColCount(), 1u);
    ASSERT_EQ(table.RowCount(), 1u);
    const GCol* col = table.Col(0);
    EXPECT_EQ(col->Name(), GSString("ID"));
    EXPECT_EQ(col->Type(), dt_int32);
    EXPECT_EQ(col->Size(), 4u);
    EXPECT_EQ(col->Index(), 0u);
    std::int32_t value = 0;
    std::memcpy(&value, table.Row(0)->Cell(0)->Data(), 4);
    EXPECT_EQ(value, 7);
}

TEST(GTableSerializationTest, NamesAreUpperCasedAndSizesKeptAsWritten) {
    // Column "ab" of type dt_int16 with size 100, one row of 101 bytes.
    Bytes stream = {1, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 6, 0, 0, 0, 100, 0, 0, 0, 1, 0, 0, 0};
    stream.push_back(0);
    stream.insert(stream.end(), 100, 0x11);
    GTable table;
    GOBuffer in(stream);
    ASSERT_TRUE(table.Deserialize(in));
    EXPECT_EQ(table.Col(0)->Name(), GSString("AB"));
    EXPECT_EQ(table.Col(0)->Size(), 100u);
    EXPECT_EQ(table.RowSize(), 101u);
    EXPECT_EQ(table.Row(0)->Cell(0)->Data()[99], 0x11);
}

TEST(GTableSerializationTest, RoundTripKeepsColumnsAndRowBlocks) {
    GTable table;
    table.AddCol(GSString("NAME"), dt_varchar, 6);
    table.AddCol(GSString("CODE"), dt_text, 3);
    table.AddCol(GSString("PRICE"), dt_decimal, 0);
    table.AddCol(GSString("WHEN"), dt_datetime, 0);
    for (int r = 0; r < 5; ++r) {
        GRow* row = table.AddRow();
        row->Cell(0)->SetData("abc", static_cast<std::uint32_t>(r % 4));
        row->Cell(1)->SetData(r % 2 ? nullptr : "XYZ", 3);
        const double price = r * 1.25;
        row->Cell(2)->SetData(&price, 8);
        const std::int64_t when = 644153103300 + r;
        row->Cell(3)->SetData(&when, 8);
    }
    const Bytes first = Serialized(table, 7);
    GTable copy;
    GOBuffer in(first);
    ASSERT_TRUE(copy.Deserialize(in));
    ASSERT_EQ(copy.RowCount(), 5u);
    ASSERT_EQ(copy.ColCount(), 4u);
    EXPECT_EQ(copy.Row(1)->Cell(1)->Data(), nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(copy.Row(3)->Cell(0)->Data()), "abc");
    EXPECT_EQ(Serialized(copy, 64), first);
}

// Enough rows that the table's rows span many chunks of its row store, the
// full-size ones included: every block comes back in its place.
TEST(GTableSerializationTest, RoundTripOfManyRowsKeepsEveryBlockInOrder) {
    constexpr std::uint32_t kRows = 60000;
    GTable table;
    table.AddCol(GSString("ID"), dt_int32, 0);
    table.AddCol(GSString("NAME"), dt_varchar, 20);
    for (std::uint32_t r = 0; r < kRows; ++r) {
        GRow* row = table.AddRow();
        row->Cell(0)->SetData(&r, 4);
        const std::string name = "row " + std::to_string(r);
        row->Cell(1)->SetData(r % 5 == 0 ? nullptr : name.data(), static_cast<std::uint32_t>(name.size()));
    }
    const Bytes first = Serialized(table, 4096);
    GTable copy;
    GOBuffer in(first);
    ASSERT_TRUE(copy.Deserialize(in));
    ASSERT_EQ(copy.RowCount(), kRows);
    for (std::uint32_t r : {0u, 1u, 4095u, 32767u, 32768u, 52933u, kRows - 1}) {
        std::uint32_t id = 0;
        std::memcpy(&id, copy.Row(r)->Cell(0)->Data(), 4);
        EXPECT_EQ(id, r);
        const auto* name = reinterpret_cast<const char*>(copy.Row(r)->Cell(1)->Data());
        if (r % 5 == 0) {
            EXPECT_EQ(name, nullptr) << r;
        } else {
            EXPECT_EQ(std::string(name), "row " + std::to_string(r));
        }
    }
    EXPECT_EQ(Serialized(copy, 512), first);
}

// Streams that end early or declare more than they can hold: each gives
// false and an empty table, whatever the table held before.
struct HostileCase {
    const char* name;
    Bytes stream;
};

Bytes Concat(std::initializer_list<Bytes> in_Parts) {
    Bytes out;
    for (const Bytes& part : in_Parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

const Bytes kOneIntColumn = {1, 0, 0, 0, 1, 0, 0, 0, 'A', 4, 0, 0, 0, 4, 0, 0, 0};

class HostileStreamTest : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileStreamTest, GivesFalseAndAnEmptyTable) {
    GTable table;
    table.AddCol(GSString("KEEP"), dt_int32, 0);
    table.AddRow();
    GOBuffer in(GetParam().stream);
    EXPECT_FALSE(table.Deserialize(in));
    EXPECT_EQ(table.ColCount(), 0u);
    EXPECT_EQ(table.RowCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileStreamTest,
    testing::Values(HostileCase{"Nothing", {}}, HostileCase{"ShortColumnCount", {1, 0}},
                    HostileCase{"ColumnCountBeyondStream", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
                    HostileCase{"NameLengthFourGiB", {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'A', 0, 0, 0, 0, 0, 0, 0, 0}},
                    HostileCase{"NameCutShort", {1, 0, 0, 0, 5, 0, 0, 0, 'A', 'B', 0, 0, 0, 0, 0, 0, 0, 0}},
                    HostileCase{"TypeMissing", {1, 0, 0, 0, 1, 0, 0, 0, 'A', 4, 0}},
                    HostileCase{"RowCountMissing", kOneIntColumn},
                    HostileCase{"RowCut", Concat({kOneIntColumn, {1, 0, 0, 0, 0, 7, 0}})},
                    HostileCase{"RowsBeyondStream", Concat({kOneIntColumn, {0xFF, 0xFF, 0xFF, 0xFF, 0, 7, 0, 0, 0}})},
                    HostileCase{"RowsWithoutColumns", {0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0}},
                    HostileCase{"RowSizeOverflows",
                                {1, 0, 0, 0, 1, 0, 0, 0, 'A', 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0}},
                    HostileCase{"HugeColumnRowTooLong",
                                {1, 0, 0, 0, 1, 0, 0, 0, 'A', 6, 0, 0, 0, 0, 0, 0, 0x10, 1, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
