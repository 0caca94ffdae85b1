// The parameters a prepared statement takes: NULL, text, or a value in its own Firebird type.
#pragma once

#include <orvane/db/export.h>

#include <ibase.h>

#include <cstdint>
#include <string_view>
#include <variant>

namespace Orvane::DB {

// A parameter of a prepared statement that is SQL NULL.
struct ORVANE_DB_EXPORT GNull {};

// A parameter passed as text (nullable SQL_VARYING): the server converts it
// to the column's type as it converts a string literal. Explicit, so that a
// character string never turns into another kind of parameter unseen.
struct ORVANE_DB_EXPORT GText {
    // A parameter of that text; the text is not copied.
    explicit GText(std::string_view in_Text) : text(in_Text) {}
    // The text, which must outlive the execution.
    std::string_view text;
};

// An exact number as a 64-bit integer with a scale (SQL_INT64): the value
// is `value` times ten to the power of `scale` (-2 for two decimal places),
// as a NUMERIC(18,2) column stores it.
struct ORVANE_DB_EXPORT GScaledInteger {
    std::int64_t value = 0;
    short scale = 0;
};

// A parameter in its own type: NULL, text, a 16-bit or 32-bit integer
// (SQL_SHORT, SQL_LONG, scale 0), a float (SQL_FLOAT), a double
// (SQL_DOUBLE), a timestamp (SQL_TIMESTAMP: days and ten-thousandths of a
// second, as isc_encode_timestamp makes it) or a scaled 64-bit integer. The
// server takes a value as it is when the column has that type, and converts
// it otherwise.
using GParameter = std::variant<GNull, GText, std::int16_t, std::int32_t, float, double, ISC_TIMESTAMP, GScaledInteger>;

// What the server described for one parameter when the statement was
// prepared: the column's SQL type (SQL_SHORT, SQL_LONG, SQL_FLOAT,
// SQL_DOUBLE, SQL_TIMESTAMP, SQL_TEXT, SQL_VARYING, ...) without the
// nullable bit, its scale (negative for NUMERIC and DECIMAL), sub type and
// length in bytes.
struct ORVANE_DB_EXPORT GParameterDescription {
    short type = 0;         // the SQL type without the nullable bit
    short scale = 0;        // negative for NUMERIC and DECIMAL
    short subType = 0;      // the sub type
    short length = 0;       // the length in bytes
    bool nullable = false;  // whether the parameter takes NULL

    // True when a value of SQL type in_Type goes into this parameter as it is:
    // the same type and no scale. A caller binds a value in its own type
    // exactly then, and as text otherwise.
    bool Is(short in_Type) const noexcept { return type == in_Type && scale == 0; }
};

}  // namespace Orvane::DB
