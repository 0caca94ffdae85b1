#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bench_case.h"

// The figures of one run as tables, one per layout: per group and size the
// rate of each case, its ratio to the group's limit and its peak memory
// against the bytes of the values and against the row blocks, then how each
// case grows from the smallest size to the largest.
namespace Bench {

struct CaseResult {
    const Case* benchCase;
    const Layout* layout;
    std::int64_t rows;  // 0 for a case that does not depend on the sizes
    std::optional<Measurement> measurement;
    std::string error;
};

void PrintReport(std::ostream& out, const std::vector<CaseResult>& in_Results);

}  // namespace Bench
