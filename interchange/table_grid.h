#pragma once

#include "interchange/output_format.h"

#include <orvane/platform/data_table.h>
#include <orvane/platform/value.h>

#include <cstddef>
#include <optional>

namespace Orvane::Interchange {

// How FLOAT and DOUBLE PRECISION values are written.
enum class NumberStyle {
    // Short for reading: the platform's default text, with at most 7 (FLOAT)
    // or 15 (DOUBLE PRECISION) significant digits.
    Readable,
    // The shortest text that reads back as the same value (ShortestText),
    // so that an import of the output stores the same bits.
    Exact,
};

// A field as printed: its text, null, or a number.
GridCell CellOf(const Orvane::Platform::Value& value, NumberStyle style);

// The table's column names and its first `limit` rows (all when missing).
Grid TableGrid(const Orvane::Platform::DataTable& table, NumberStyle style,
               std::optional<std::size_t> limit = std::nullopt);

}  // namespace Orvane::Interchange
