#pragma once

#include "interchange/cell_editing.h"
#include "interchange/column_type.h"

#include <orvane/platform/data_column.h>
#include <orvane/platform/value.h>

#include <QString>

#include <optional>

namespace Studio {

// The column's type, for the grid and the column dialog: the type under
// which a save stores it, with its length. None for a column whose values
// this library does not read (Object): such cells are shown, not edited.
std::optional<Orvane::Interchange::ColumnType> ColumnTypeOf(const Orvane::Platform::DataColumn& column);

// How the grid edits the column's cells: the editor, or why there is none
// (Orvane::Interchange::EditingOf).
Orvane::Interchange::CellEditing EditingOf(const Orvane::Platform::DataColumn& column);

// A value as the grid shows and edits it in its column: the text an export
// writes (the shortest text that reads back as the same number, a date as
// its column's kind writes it); empty for DBNull.
QString TextOf(const Orvane::Platform::Value& value, const Orvane::Platform::DataColumn& column);
bool IsNumber(const Orvane::Platform::Value& value, const Orvane::Platform::DataColumn& column);
// The same for a value without its column: as a column of the value's own
// type writes it (a DateTime as a TIMESTAMP).
QString TextOf(const Orvane::Platform::Value& value);

// Reads a typed text as a value of the column, keeping it exactly or
// refusing it: an empty text is DBNull; otherwise the tool's rules for a
// CSV field of the column's type. Throws std::runtime_error with the
// refusal's text.
Orvane::Platform::Value ValueFromText(const QString& text, const Orvane::Platform::DataColumn& column);

}  // namespace Studio
