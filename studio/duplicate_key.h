#pragma once

#include <orvane/authoring/data_index.h>
#include <orvane/platform/data_table.h>

#include <optional>

namespace Studio {

// The first row whose key in the index repeats the key of an earlier row
// (rows with a null in the key never clash, as in the database), or none.
// The save refuses a unique index over such rows without naming a row.
std::optional<int> FirstRepeatedKey(const Orvane::Platform::DataTable& table, const Orvane::Data::DataIndex& index);

}  // namespace Studio
