#pragma once

#include "interchange/column_type.h"
#include "interchange/csv_reader.h"

#include <cstddef>
#include <string>

namespace Orvane::Interchange {

// Chooses the type of one CSV column from all its fields that are not NULL
// (an unquoted empty field), so that every value keeps its exact text when
// the table is shown again: INTEGER when every field is an integer in its
// range written plainly (no "+", no leading zeros: "007" stays text);
// DOUBLE PRECISION when every field is such a number, also with a fraction
// or an exponent ("2.5E-3", "1e+308"), that a double keeps as the same
// number (every number of up to 15 significant digits in the double's
// normal range, and every text that an export writes for a finite double);
// BOOLEAN when every field is "true" or "false" (in any letter case); DATE
// when every field is a date (YYYY-MM-DD; a database of dialect 1 keeps it
// as a TIMESTAMP); TIMESTAMP when every field is a date and time, with a
// fraction of a second of up to four digits; otherwise VARCHAR as long as
// the longest field in characters (at least 1), 8-bit when every character
// is one of Latin-1 and Unicode (the UTF8 character set) otherwise. An
// empty text ("") is text. A column without any value becomes VARCHAR(1).
ColumnType InferColumnType(const CsvFile& csv, std::size_t column);

// The same choice made one field at a time, for a reader that does not keep
// the fields.
class ColumnTypeGuess {
public:
    // One field, NULL when `null`.
    void Add(const std::string& text, bool null = false);
    ColumnType Result() const;

private:
    bool m_Integers = true;
    bool m_Numbers = true;
    bool m_Booleans = true;
    bool m_Dates = true;
    bool m_Timestamps = true;
    bool m_Any = false;
    std::size_t m_Longest = 1;
    bool m_Latin1 = true;
};

}  // namespace Orvane::Interchange
