#pragma once

#include <optional>

#include "platform/string.h"
#include "platform/value.h"

namespace Orvane::Data {

// The literal by which a field value is written into an INSERT statement,
// chosen by the value's own type: NULL for DBNull and for empty text; text
// between double quotes with its double quotes doubled; integers in decimal;
// numbers in the platform's general format with a point as the decimal
// separator; a date-time as "yyyy-MM-dd HH:mm:ss" between double quotes;
// anything else as the platform's text of the value.
//
// Nothing when the value cannot be written so that the database stores it
// unchanged: text with a character that the narrow statement cannot carry, a
// number that is not finite, a Decimal that the column (stored as a double)
// cannot hold exactly. Floating-point numbers whose general-format text reads
// back as another number get the digits that keep them exactly (up to 9 for a
// Single, 17 for a Double).
std::optional<Platform::String> ValueLiteral(const Platform::Value& in_Value);

}  // namespace Orvane::Data
