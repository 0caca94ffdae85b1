#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace Studio {

// A rectangle of cell texts as spreadsheets exchange it: a line per row,
// fields separated by tabs. A field that holds a tab, a line break, a
// double quote or nothing at all (the empty text) is written between double
// quotes, a double quote inside it twice; a NULL is a field with nothing in
// it, unquoted (as an empty cell of a spreadsheet comes).
using CellTexts = std::vector<std::vector<std::optional<QString>>>;

QString TabSeparated(const CellTexts& cells);
// Reads what TabSeparated writes, and what spreadsheets write: the last line
// break is no row of its own; rows may differ in length (the missing fields
// are NULL). Throws std::runtime_error for a quote that is never closed.
CellTexts ReadTabSeparated(const QString& text);

}  // namespace Studio
