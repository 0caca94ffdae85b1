// Reads arbitrary bytes as a serialized result table. Deserialize must
// either rebuild a table whose every cell lies inside its row block, or
// refuse the stream and leave the table empty; a table it accepts must
// serialize to a stream that reads back to the same table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <orvane/core/gbuffer.h>
#include "db/gtable.h"

namespace {

void Require(bool in_Condition) {
    if (!in_Condition) {
        std::abort();
    }
}

// Reads every value byte of every cell, so that a cell pointing outside its
// row shows up as an out-of-bounds read.
unsigned TouchCells(const Orvane::DB::GTable& in_Table) {
    unsigned sum = 0;
    for (std::uint32_t r = 0; r < in_Table.RowCount(); ++r) {
        const Orvane::DB::GRow* row = in_Table.Row(r);
        Require(row != nullptr && row->CellCount() == in_Table.ColCount());
        for (std::uint32_t c = 0; c < row->CellCount(); ++c) {
            const Orvane::DB::GCell* cell = row->Cell(c);
            Require(cell != nullptr && cell->Col() == in_Table.Col(c));
            if (const std::uint8_t* data = cell->Data()) {
                for (std::uint32_t i = 0; i < cell->Col()->Size(); ++i) {
                    sum += data[i];
                }
            }
        }
    }
    Require(in_Table.Row(in_Table.RowCount()) == nullptr);
    return sum;
}

void RequireSameTable(const Orvane::DB::GTable& in_A, const Orvane::DB::GTable& in_B) {
    Require(in_A.ColCount() == in_B.ColCount() && in_A.RowCount() == in_B.RowCount());
    for (std::uint32_t c = 0; c < in_A.ColCount(); ++c) {
        const Orvane::DB::GCol* a = in_A.Col(c);
        const Orvane::DB::GCol* b = in_B.Col(c);
        Require(a->Name() == b->Name() && a->Type() == b->Type() && a->Size() == b->Size() && b->Index() == c);
    }
    if (in_A.RowCount() > 0) {
        Require(in_A.RowSize() == in_B.RowSize());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Orvane::Vendra::GOBuffer in(data, size);
    Orvane::DB::GTable table;
    // The table held something before: Deserialize must replace it.
    table.AddCol(Orvane::Vendra::GSString("OLD"), Orvane::DB::dt_int32, 4);
    table.AddRow();

    if (!table.Deserialize(in)) {
        Require(table.ColCount() == 0 && table.RowCount() == 0);
        return 0;
    }
    Require(in.Position() <= size);
    volatile unsigned sink = TouchCells(table);
    (void)sink;

    Orvane::Vendra::GIBuffer out(61);  // a small block size, so that rows cross blocks
    Require(table.Serialize(out));
    const std::vector<std::uint8_t> bytes = out.Bytes();
    Require(bytes.size() == out.Total());

    Orvane::Vendra::GOBuffer again(bytes);
    Orvane::DB::GTable copy;
    Require(copy.Deserialize(again));
    Require(again.Remaining() == 0);
    RequireSameTable(table, copy);
    for (std::uint32_t r = 0; r < table.RowCount(); ++r) {
        for (std::uint32_t c = 0; c < table.ColCount(); ++c) {
            const std::uint8_t* a = table.Row(r)->Cell(c)->Data();
            const std::uint8_t* b = copy.Row(r)->Cell(c)->Data();
            Require((a == nullptr) == (b == nullptr));
            if (a != nullptr) {
                Require(std::memcmp(a, b, table.Col(c)->Size()) == 0);
            }
        }
    }
    return 0;
}
