#pragma once

#include <orvane/platform/data_table.h>

#include <vector>

namespace Studio {

class TaskProgress;

// One column of a rebuilt table: its definition and the column of the old
// table whose values it takes (-1 for a new column of nulls).
struct ColumnPlan {
    Orvane::Platform::DataColumn column;
    int source = -1;
};

// A data table keeps its columns and rows once added; removing a column or
// rows, or giving a column another type, builds a new table. Values move
// unchanged where the column keeps its type, otherwise through their text
// by the rules of a typed cell edit (exact or refused). A value that the
// new column cannot hold throws std::runtime_error naming the row (1-based)
// and the column; the old table is untouched in every case.
// The progress (may be null) hears of the rows copied, and stops the copy
// with OperationCancelled when asked.
Orvane::Platform::DataTable Reshaped(const Orvane::Platform::DataTable& table, const std::vector<ColumnPlan>& plan,
                                     const std::vector<bool>& keepRow, TaskProgress* progress = nullptr);

// The plan that keeps every column as it is.
std::vector<ColumnPlan> SamePlan(const Orvane::Platform::DataTable& table);

}  // namespace Studio
