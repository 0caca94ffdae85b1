#pragma once

#include <cstdint>
#include <string>

#include "bench_rows.h"
#include "fb_client.h"

// What a save left in the database, summed up so that every peer's table can
// be held against the rows it was given: the row count, the NULLs, and a
// digest of the values that does not depend on the order of the rows (the
// sum of one hash per row). Two tables with the same rows in any order have
// the same summary; a lost, doubled or changed value changes it.
namespace Bench {

struct TableSummary {
    std::uint64_t rows = 0;
    std::uint64_t nulls = 0;
    std::uint64_t digest = 0;

    bool operator==(const TableSummary&) const = default;
    // "R rows, N NULLs, digest 0123456789abcdef".
    std::string Text() const;
};

// The summary of the generated rows.
TableSummary Summarize(const RowStore& in_Rows);

// The summary of the layout's table as the database holds it, read in a
// transaction of its own. Throws when the table's columns are not the
// layout's.
TableSummary SummarizeStored(Fb::Database& in_Database, const Layout& in_Layout);

}  // namespace Bench
