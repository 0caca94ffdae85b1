#pragma once

#include "interchange/column_type.h"

#include <orvane/platform/data_column.h>
#include <orvane/platform/value.h>

#include <QString>

#include <optional>

namespace Studio {

// The tool's column type of a data column: the type under which a save
// stores it, with its length. None for value types that no CSV text can
// give (Boolean, Object): such cells are shown, not edited.
std::optional<Orvane::Interchange::ColumnType> ColumnTypeOf(const Orvane::Platform::DataColumn& column);

// A value as the grid shows and edits it: the text an export writes (the
// shortest text that reads back as the same number); empty for DBNull.
QString TextOf(const Orvane::Platform::Value& value);
bool IsNumber(const Orvane::Platform::Value& value);

// Reads a typed text as a value of the column, keeping it exactly or
// refusing it: an empty text is DBNull; otherwise the tool's rules for a
// CSV field of the column's type. Throws std::runtime_error with the
// refusal's text.
Orvane::Platform::Value ValueFromText(const QString& text, const Orvane::Platform::DataColumn& column);

}  // namespace Studio
