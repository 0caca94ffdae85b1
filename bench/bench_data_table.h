#pragma once

#include <memory>

#include "bench_rows.h"
#include <orvane/platform/data_table.h>

namespace Bench {

// The benchmark rows as a host holds them: the columns that loading the
// table gives (a CHAR(n) a char[] column of MaxLength -n, a VARCHAR(n) a
// String of n), the values of the row store.
std::unique_ptr<Orvane::Platform::DataTable> MakeDataTable(const RowStore& in_Rows);

}  // namespace Bench
