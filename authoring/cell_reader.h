// Typed readers of the native result table's cells, shared by the catalog queries, the load and the save record.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "db/gtable.h"
#include <orvane/platform/string.h>

namespace Orvane::Data {

// Readers of result-table cells. Each gives nothing for a missing cell, a
// NULL, or a cell of another type than the reader expects.

// The zero-terminated 8-bit text of a dt_text or dt_varchar cell, or the
// UTF-8 text of a dt_utf8 cell (the catalog's names come as such).
std::optional<std::string_view> CellText(const DB::GCell* in_Cell);
// The same text read as a platform string: each byte its own code point, or
// the UTF-8 decoded (nothing when it is not valid UTF-8).
std::optional<Platform::String> CellString(const DB::GCell* in_Cell);
std::optional<int16_t> CellInt16(const DB::GCell* in_Cell);
std::optional<int32_t> CellInt32(const DB::GCell* in_Cell);

// Cell c of row r of a table, or null.
const DB::GCell* CellAt(const DB::GTable& in_Table, uint32_t in_Row, uint32_t in_Col);

// The text without the trailing blanks with which the catalog pads CHAR values.
std::string_view TrimTrailingBlanks(std::string_view in_Text);

}  // namespace Orvane::Data
