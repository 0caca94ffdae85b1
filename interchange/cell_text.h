#pragma once

#include "interchange/column_type.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace Orvane::Interchange {

// A calendar date and time to the second, as a CSV file writes it.
struct Timestamp {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const Timestamp&) const = default;
};

// One CSV field read as a value of a column type: null (an empty field), an
// integer, a double (for DOUBLE PRECISION and DECIMAL), a float (for FLOAT,
// read as one: a double rounded again to a float could differ), a
// timestamp, or text (UTF-8, unchanged).
using CellValue = std::variant<std::monostate, std::int64_t, double, float, Timestamp, std::string>;

// Why a field does not fit its column, in words for an error message.
class CellProblem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads `text` as a value of `type`, keeping it exactly: integers in range;
// for FLOAT and DOUBLE PRECISION every finite number of the type's range
// (subnormal ones too) whose value prints as the same number again (every
// text of up to 6 or 15 significant digits in the normal range, where the
// type keeps that many, and every text that an export writes), NaN and
// infinities refused, since a save takes finite numbers only; for DECIMAL at most 15 significant digits; timestamps
// without fractions of a second; text of Latin-1 characters (an 8-bit column) or of any characters (a Unicode column)
// within the column's length in characters and without NUL characters. Throws CellProblem.
CellValue ReadCell(std::string_view text, ColumnType type);

// The pieces of ReadCell, also used to infer column types.
// An integer: an optional "-" and decimal digits; `canonical` additionally
// refuses a "+", leading zeros and "-0", so that the text comes back
// unchanged when the number is printed.
std::optional<std::int64_t> ReadInteger(std::string_view text, bool canonical);
// A decimal number ("12", "-0.5", "1.5E-06") and its significant digits.
struct Number {
    double value = 0;
    int digits = 0;
};
std::optional<Number> ReadNumber(std::string_view text, bool canonical);
// "YYYY-MM-DD", optionally followed by " " or "T" and "HH:MM" or "HH:MM:SS";
// `fraction` receives whether a non-zero fraction of a second followed.
std::optional<Timestamp> ReadTimestamp(std::string_view text, bool* fraction = nullptr);

}  // namespace Orvane::Interchange
