// The literal by which a field value is written into an INSERT statement.
#pragma once

#include <optional>

#include <orvane/platform/string.h>
#include <orvane/platform/value.h>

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

// A value's text without the statement around it: NULL, or the text.
struct ValueText {
    Platform::String text;
    bool null = false;
};

// The text by which a field value is passed as a parameter of a prepared
// INSERT: its literal without the quotes around it and without doubled
// quotes, so that the server converts it to the column's type as it converts
// the literal. DBNull and empty text are NULL; a value without a literal has
// no parameter either.
std::optional<ValueText> ValueParameter(const Platform::Value& in_Value);

}  // namespace Orvane::Data
