#pragma once

#include <cstdint>
#include <memory>

#include <orvane/platform/data_table.h>

namespace Bench {

// The benchmark table as a host holds it: the columns that loading the table
// gives (CODE a char[] column of MaxLength -10, NAME a String of 40), the rows
// of MakeRow.
std::unique_ptr<Orvane::Platform::DataTable> MakeDataTable(std::int64_t in_Rows);

}  // namespace Bench
