#pragma once

#include "tools/output_format.h"

#include "authoring/gauthoring.h"
#include "platform/data_table.h"
#include "platform/value.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace OrvaneTool {

// Loads a whole table (named as the database keeps it), with a progress bar
// on a terminal; a load that fails is a ToolError naming `path` and the table.
std::unique_ptr<Platform::DataTable> LoadTable(Orvane::Data::GAuthoring& database, const std::string& path,
                                               const std::string& table);

// A field as printed: its default text, null, or a number.
GridCell CellOf(const Platform::Value& value);

// The table's column names and its first `limit` rows (all when missing).
Grid TableGrid(const Platform::DataTable& table, std::optional<std::size_t> limit = std::nullopt);

}  // namespace OrvaneTool
