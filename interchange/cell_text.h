// The tool's and the studio's text face of each kind of column: how a text
// (a CSV field, a typed cell) becomes a value of the kind, exactly or not at
// all, and how a value of the kind is written. One row a kind, keyed by the
// kinds of authoring/column_kinds.h.
#pragma once

#include "interchange/column_type.h"
#include "interchange/output_format.h"

#include <orvane/platform/value.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvane::Interchange {

// A calendar date and time to the ten-thousandth of a second, as a text
// writes it.
struct Timestamp {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int ticks = 0;  // ten-thousandths of a second
    bool operator==(const Timestamp&) const = default;
};

// Why a field does not fit its column, in words for an error message.
class CellProblem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How FLOAT and DOUBLE PRECISION values are written.
enum class NumberStyle {
    // Short for reading: the platform's default text, with at most 7 (FLOAT)
    // or 15 (DOUBLE PRECISION) significant digits.
    Readable,
    // The shortest text that reads back as the same value (ShortestText),
    // so that an import of the output stores the same bits.
    Exact,
};

// Reads `text` as a value of `type`, keeping it exactly: `null` (an
// unquoted empty CSV field) is DBNull; an empty text is the empty text for
// the text kinds and DBNull for every other kind, which has no empty value.
// Integers in range; FLOAT and DOUBLE PRECISION every finite number of the
// type's range whose value prints as the same number again (NaN and
// infinities refused, since a save takes finite numbers only); DECIMAL a
// number that a Decimal holds exactly and a double keeps (15 significant
// digits); NUMERIC(P,S) at most S digits after the point within P digits;
// DATE "YYYY-MM-DD", TIME "HH:MM[:SS[.ffff]]", TIMESTAMP a date with an
// optional time and up to four digits of a fraction of a second; BOOLEAN
// "true" or "false" in any letter case; text whose characters the column's
// set holds, within its length in characters and without NUL characters.
// Throws CellProblem with the reason, and the value it would become where
// it would be stored otherwise.
Orvane::Platform::Value ReadCell(std::string_view text, bool null, const ColumnType& type);

// A value of a column of `type` as the tool writes it: integers and
// Decimals with all their digits, FLOAT and DOUBLE PRECISION in `style`, a
// DATE "2004-02-29", a TIME "13:45:07.1234", a TIMESTAMP "2004-02-29
// 13:45:07.5" (the fraction up to its last digit that is not 0), a BOOLEAN
// "true" or "false", text as it is (UTF-8). Numbers are marked as numbers,
// booleans as booleans (JSON writes both unquoted).
GridCell WriteCell(const Orvane::Platform::Value& value, const ColumnType& type, NumberStyle style);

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
// "YYYY-MM-DD", optionally followed by " " or "T" and "HH:MM" or "HH:MM:SS"
// with an optional fraction of a second; `fraction` receives whether a
// fraction that is not 0 followed, `finer` whether it has a digit that is
// not 0 beyond the fourth (the timestamp then holds the first four).
std::optional<Timestamp> ReadTimestamp(std::string_view text, bool* fraction = nullptr, bool* finer = nullptr);
// "HH:MM" or "HH:MM:SS" with an optional fraction, on 0001-01-01; `finer`
// as for ReadTimestamp.
std::optional<Timestamp> ReadTimeOfDay(std::string_view text, bool* finer = nullptr);
// "true" or "false" in any letter case.
std::optional<bool> ReadBoolean(std::string_view text);

}  // namespace Orvane::Interchange
