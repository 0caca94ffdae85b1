#pragma once

#include "interchange/output_format.h"

#include <orvane/authoring/gauthoring.h>
#include <orvane/platform/data_table.h>
#include <orvane/platform/value.h>

#include <cstddef>
#include <cstdint>
#include <vector>
#include <memory>
#include <optional>
#include <string>

namespace OrvaneTool {

using namespace Orvane::Interchange;

// Loads a whole table (named as the database keeps it), or its first
// `rows` rows only, with a progress bar on a terminal; a load that fails is
// a InterchangeError naming `path` and the table.
std::unique_ptr<Orvane::Platform::DataTable> LoadTable(Orvane::Data::GAuthoring& database, const std::string& path,
                                                       const std::string& table,
                                                       std::optional<std::uint32_t> rows = std::nullopt);

// The table's column definitions, read without its rows.
std::vector<Orvane::Platform::DataColumn> LoadColumns(Orvane::Data::GAuthoring& database, const std::string& path,
                                                      const std::string& table);

}  // namespace OrvaneTool
