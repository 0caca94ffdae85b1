#include "stored_cells.h"

namespace DbTest {

std::vector<std::string> StoredCells(const Orvane::DB::GTable& in_Table) {
    std::vector<std::string> cells;
    for (std::uint32_t r = 0; r < in_Table.RowCount(); ++r) {
        for (std::uint32_t c = 0; c < in_Table.ColCount(); ++c) {
            const Orvane::DB::GCell* cell = in_Table.Row(r)->Cell(c);
            if (cell->Data() == nullptr) {
                cells.emplace_back("<null>");
            } else {
                cells.emplace_back(reinterpret_cast<const char*>(cell->Data()), cell->Col()->Size());
            }
        }
    }
    return cells;
}

}  // namespace DbTest
