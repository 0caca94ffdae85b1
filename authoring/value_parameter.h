// The text by which a field value is passed as a parameter of an INSERT statement.
#pragma once

// An internal header (not installed); ORVANE_AUTHORING_EXPORT marks what the library's own
// tests and tool reach in a shared build.
#include <orvane/authoring/export.h>

#include <optional>

#include <orvane/platform/string.h>
#include <orvane/platform/value.h>

namespace Orvane::Data {

// A value's text without the statement around it: NULL, or the text.
struct ValueText {
    Platform::String text;
    bool null = false;
};

// The text by which a field value is passed as a parameter of a prepared
// INSERT, chosen by the value's own type, so that the server converts it to
// the column's type: DBNull and empty text are NULL; text as it stands;
// integers in decimal; numbers in the platform's general format with a point
// as the decimal separator, with the digits that keep them exactly (up to 9
// for a Single, 17 for a Double); a date-time as "yyyy-MM-dd HH:mm:ss";
// anything else as the platform's text of the value. Nothing when the value
// cannot be passed so that the database stores it unchanged: text with a
// character that the narrow statement cannot carry, a number that is not
// finite, a Decimal that the column (stored as a double) cannot hold exactly.
ORVANE_AUTHORING_EXPORT std::optional<ValueText> ValueParameter(const Platform::Value& in_Value);

}  // namespace Orvane::Data
