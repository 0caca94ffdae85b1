#include "db/gtable.h"

#include <orvane/core/gbuffer.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace Orvane::DB;
using Orvane::Vendra::GSString;

TEST(GTableTest, NewTableIsEmptyAndOutOfRangeLookupsAreNull) {
    GTable table;
    EXPECT_EQ(table.RowCount(), 0u);
    EXPECT_EQ(table.ColCount(), 0u);
    EXPECT_EQ(table.Row(0), nullptr);
    EXPECT_EQ(table.Col(0), nullptr);
    EXPECT_EQ(table.AddRow(), nullptr);
    EXPECT_EQ(table.RowCount(), 0u);
}

TEST(GTableTest, ColumnsAreUpperCasedIndexedAndSizedByType) {
    struct Case {
        EDataType type;
        std::uint32_t given;
        std::uint32_t size;
    };
    const Case cases[] = {
        {dt_int16, 100, 2},
        {dt_int32, 0, 4},
        {dt_float, 9, 4},
        {dt_double, 1, 8},
        {dt_decimal, 1, 8},
        {dt_datetime, 1, 8},
        {dt_raw, 0xFFFFFFFF, 8},
        {dt_text, 7, 7},
        {dt_varchar, 0, 0},
        {dt_unsupported, 3, 3},
        {static_cast<EDataType>(42), 5, 5},
    };
    GTable table;
    for (const Case& c : cases) {
        const GCol* col = table.AddCol(GSString("MyCol"), c.type, c.given);
        ASSERT_NE(col, nullptr) << c.type;
        EXPECT_EQ(col->Size(), c.size) << c.type;
        EXPECT_EQ(col->Type(), c.type);
    }
    EXPECT_EQ(table.Col(0)->Name(), GSString("MYCOL"));
    EXPECT_EQ(table.Col(0)->Index(), 0u);
    EXPECT_EQ(table.Col(1)->Index(), 1u);
    EXPECT_EQ(table.ColCount(), std::size(cases));
}

TEST(GTableTest, RefusedColumnsLeaveTheTableUnchanged) {
    GTable table;
    EXPECT_EQ(table.AddCol(GSString("V"), dt_varchar, 0xFFFFFFFF), nullptr);
    EXPECT_EQ(table.AddCol(GSString("U"), dt_unsupported, 0xFFFFFFFF), nullptr);
    EXPECT_EQ(table.ColCount(), 0u);

    ASSERT_NE(table.AddCol(GSString("A"), dt_int32, 0), nullptr);
    ASSERT_NE(table.AddRow(), nullptr);
    EXPECT_EQ(table.AddCol(GSString("B"), dt_int32, 0), nullptr);
    EXPECT_EQ(table.ColCount(), 1u);
}

TEST(GTableTest, RowBlockLayout) {
    GTable table;
    table.AddCol(GSString("a"), dt_int32, 0);
    table.AddCol(GSString("b"), dt_varchar, 10);
    table.AddCol(GSString("c"), dt_int16, 0);
    GRow* row = table.AddRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(table.RowSize(), 20u);

    const std::int32_t a = 7;
    const std::int16_t c = -2;
    row->Cell(0)->SetData(&a, 4);
    row->Cell(1)->SetData("abc", 3);
    row->Cell(2)->SetData(&c, 2);
    const std::uint8_t* base = row->Cell(0)->Data() - 1;
    EXPECT_EQ(row->Cell(1)->Data(), base + 6);
    EXPECT_EQ(row->Cell(2)->Data(), base + 18);

    const std::uint8_t expected[20] = {0, 7, 0, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF};
    EXPECT_EQ(std::memcmp(base, expected, 20), 0);
    EXPECT_EQ(row->Cell(3), nullptr);
    EXPECT_EQ(table.Row(1), nullptr);
}

TEST(GTableTest, StoringValuesNullsAndOversizedValues) {
    GTable table;
    table.AddCol(GSString("T"), dt_text, 10);
    table.AddCol(GSString("I"), dt_int32, 0);
    table.AddCol(GSString("E"), dt_varchar, 0);
    GRow* row = table.AddRow();

    GCell* text = row->Cell(0);
    text->SetData("0123456789", 10);
    EXPECT_STREQ(reinterpret_cast<const char*>(text->Data()), "0123456789");
    text->SetData("0123456789X", 11);  // too long: unchanged
    EXPECT_STREQ(reinterpret_cast<const char*>(text->Data()), "0123456789");
    text->SetData("ab", 2);
    EXPECT_EQ(std::memcmp(text->Data(), "ab\0\0\0\0\0\0\0\0\0", 11), 0);

    GCell* number = row->Cell(1);
    number->SetData(nullptr, 4);
    EXPECT_EQ(number->Data(), nullptr);
    const std::int32_t v = 99;
    number->SetData(&v, 4);
    ASSERT_NE(number->Data(), nullptr);
    EXPECT_EQ(std::memcmp(number->Data(), &v, 4), 0);

    GCell* empty = row->Cell(2);
    empty->SetData("", 0);
    ASSERT_NE(empty->Data(), nullptr);
    EXPECT_EQ(empty->Data()[0], 0);
}

TEST(GTableTest, ClearAllowsNewColumnsAndRecomputesTheRowSize) {
    GTable table;
    table.AddCol(GSString("A"), dt_double, 0);
    table.AddRow();
    table.AddRow();
    table.Clear();
    EXPECT_EQ(table.RowCount(), 0u);
    EXPECT_EQ(table.ColCount(), 0u);
    ASSERT_NE(table.AddCol(GSString("B"), dt_int16, 0), nullptr);
    ASSERT_NE(table.AddRow(), nullptr);
    EXPECT_EQ(table.RowSize(), 3u);
}

// Rows come from chunks that the table owns: many small rows share a chunk,
// a row bigger than a chunk gets one of its own. Either way every row keeps
// its address and its own bytes while more rows are added, also after Clear
// has dropped a table of another layout.
TEST(GTableTest, RowsKeepTheirAddressesAndValuesAcrossChunks) {
    struct Case {
        std::uint32_t textSize;
        std::uint32_t rows;
    };
    const Case cases[] = {{5, 20000}, {3 << 20, 3}};
    GTable table;
    for (const Case& c : cases) {
        table.Clear();
        table.AddCol(GSString("I"), dt_int32, 0);
        table.AddCol(GSString("T"), dt_text, c.textSize);
        std::vector<GRow*> added;
        for (std::uint32_t r = 0; r < c.rows; ++r) {
            GRow* row = table.AddRow();
            ASSERT_NE(row, nullptr);
            row->Cell(0)->SetData(&r, 4);
            std::string text(c.textSize, static_cast<char>('a' + r % 26));
            row->Cell(1)->SetData(text.data(), c.textSize);
            added.push_back(row);
        }
        ASSERT_EQ(table.RowCount(), c.rows);
        for (std::uint32_t r = 0; r < c.rows; ++r) {
            const GRow* row = table.Row(r);
            ASSERT_EQ(row, added[r]) << r;
            std::uint32_t id = 0;
            std::memcpy(&id, row->Cell(0)->Data(), 4);
            ASSERT_EQ(id, r);
            const auto* text = reinterpret_cast<const char*>(row->Cell(1)->Data());
            ASSERT_EQ(text[0], 'a' + r % 26) << r;
            ASSERT_EQ(text[c.textSize - 1], 'a' + r % 26) << r;
            ASSERT_EQ(text[c.textSize], 0) << r;
        }
    }
}

// A row to fill starts as the memory was; storing each cell, NULLs too,
// defines every byte of its block, the terminators of text cells included,
// so that it serializes exactly as a zeroed row holding the same values.
TEST(GTableTest, RowToFillIsFullyDefinedOnceEachCellIsStored) {
    GTable zeroed;
    GTable filled;
    for (GTable* table : {&zeroed, &filled}) {
        table->AddCol(GSString("T"), dt_varchar, 6);
        table->AddCol(GSString("I"), dt_int32, 0);
        table->AddCol(GSString("N"), dt_text, 3);
    }
    GRow* a = zeroed.AddRow();
    GRow* b = filled.AddRowToFill();
    const std::int32_t v = -7;
    for (GRow* row : {a, b}) {
        row->Cell(0)->SetData("ab", 2);
        row->Cell(1)->SetData(&v, 4);
        row->Cell(2)->SetData(nullptr, 0);
    }
    Orvane::Vendra::GIBuffer first;
    Orvane::Vendra::GIBuffer second;
    ASSERT_TRUE(zeroed.Serialize(first));
    ASSERT_TRUE(filled.Serialize(second));
    EXPECT_EQ(first.Bytes(), second.Bytes());
}

// A reader that converts rows in order gives their memory back as it goes:
// the rows before the point read as null once their whole chunk is done,
// the rest keep their values, and a table with rows given back is not
// serialized.
TEST(GTableTest, RowsBeforeAPointAreReleasedChunkByChunk) {
    GTable table;
    table.AddCol(GSString("I"), dt_int32, 0);
    const std::uint32_t rows = 100000;
    for (std::uint32_t r = 0; r < rows; ++r)
        table.AddRowToFill()->Cell(0)->SetData(&r, 4);
    table.ReleaseRowsBefore(3);  // the first chunk holds four rows: nothing yet
    EXPECT_NE(table.Row(0), nullptr);
    table.ReleaseRowsBefore(rows / 2);
    EXPECT_EQ(table.Row(0), nullptr);
    EXPECT_EQ(table.RowCount(), rows);
    std::uint32_t firstKept = 0;
    while (table.Row(firstKept) == nullptr)
        ++firstKept;
    EXPECT_GT(firstKept, 4u);
    EXPECT_LE(firstKept, rows / 2);
    for (std::uint32_t r = firstKept; r < rows; ++r) {
        std::uint32_t id = 0;
        std::memcpy(&id, table.Row(r)->Cell(0)->Data(), 4);
        ASSERT_EQ(id, r);
    }
    Orvane::Vendra::GIBuffer buffer;
    EXPECT_FALSE(table.Serialize(buffer));
    // The last chunk, not yet full, stays with its rows until Clear.
    table.ReleaseRowsBefore(rows);
    std::uint32_t nowKept = firstKept;
    while (nowKept < rows && table.Row(nowKept) == nullptr)
        ++nowKept;
    EXPECT_GT(nowKept, firstKept);
    for (std::uint32_t r = nowKept; r < rows; ++r) {
        std::uint32_t id = 0;
        std::memcpy(&id, table.Row(r)->Cell(0)->Data(), 4);
        ASSERT_EQ(id, r);
    }
    // The table takes rows again after a release of all, and after Clear.
    const std::uint32_t extra = 5;
    ASSERT_NE(table.AddRow(), nullptr);
    table.Row(rows)->Cell(0)->SetData(&extra, 4);
    EXPECT_EQ(table.RowCount(), rows + 1);
    table.Clear();
    table.AddCol(GSString("I"), dt_int32, 0);
    table.AddRow()->Cell(0)->SetData(&extra, 4);
    EXPECT_TRUE(table.Serialize(buffer));
}

TEST(GTableTest, RowSizeBeyondThirtyTwoBitsIsRefused) {
    GTable table;
    table.AddCol(GSString("T"), dt_text, 0xFFFFFFFE);  // 0xFFFFFFFE + 2 would wrap to 0
    EXPECT_EQ(table.AddRow(), nullptr);
    EXPECT_EQ(table.RowCount(), 0u);
}

}  // namespace
