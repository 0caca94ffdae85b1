// The platform value that a load gives each cell of a result table.
#pragma once

#include <optional>
#include <string>

#include <orvane/db/gtable.h>
#include <orvane/platform/value.h>

namespace Orvane::Data {

// The value of a non-null cell, by its type tag: text as String, numbers as
// their own kinds, scaled integers and 64-bit integers as Decimal, a
// timestamp or date as DateTime (whole seconds), a time of day as DateTime on
// 0001-01-01, a boolean as Boolean. Nothing when the value has no exact
// platform value; out_Problem then completes "column X holds ..." (for
// instance "TIME values with fractions of a second (12:34:56.7891), which
// this library reads to the whole second only"), and stays empty for the
// tags that carry no value at all (dt_raw, dt_unsupported, unknown tags).
std::optional<Platform::Value> CellValue(const DB::GCell& in_Cell, std::string& out_Problem);

}  // namespace Orvane::Data
