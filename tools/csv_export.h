#pragma once

#include <orvane/platform/data_table.h>

#include <cstddef>
#include <ostream>

namespace OrvaneTool {

// Writes the table as CSV: a header line with the column names, then one
// line per row, each row formatted as it is written (every number as its
// exact text, nulls as empty fields), so that no copy of the table as text
// is ever whole. Stops at the first failed write, which the stream keeps;
// the rows written.
std::size_t WriteTableCsv(std::ostream& out, const Orvane::Platform::DataTable& table, char delimiter);

}  // namespace OrvaneTool
