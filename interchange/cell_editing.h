// The studio's face of each kind of column: which editor a cell of the kind
// gets, or why it cannot be edited, and how the editor's text becomes a
// value of the column and back, by the same text face that the tool reads
// and writes with (cell_text.h), so that what the tool accepts the studio
// accepts. One row a kind, keyed by the kinds of authoring/column_kinds.h.
#pragma once

#include "interchange/cell_text.h"
#include "interchange/column_type.h"

#include <orvane/platform/data_column.h>
#include <orvane/platform/value.h>

#include <optional>
#include <string>

namespace Orvane::Interchange {

// The editor of a column's cells.
enum class CellEditor {
    text,       // a line of text, read by the text face of the column's kind
    check_box,  // a boolean: checked, unchecked, or NULL
    none,       // read-only: CellEditing::readOnlyReason says why
};

struct CellEditing {
    CellEditor editor = CellEditor::none;
    // The column's type, for every editor but none.
    std::optional<ColumnType> type;
    // Why a cell of the column cannot be edited ("its values (BLOB SUB_TYPE
    // 0) are not read by this library"); empty when it can.
    std::string readOnlyReason;
    // Whether the text is a number, right-aligned in a grid.
    bool numeric = false;
};

// How the studio edits the cells of the column.
CellEditing EditingOf(const Orvane::Platform::DataColumn& column);

// The text an editor shows for a value of the column: the text the tool
// exports (the shortest text that reads back as the same number, a
// TIMESTAMP to its last digit of a second, a BOOLEAN "true" or "false");
// empty for DBNull.
std::string EditText(const Orvane::Platform::Value& value, const Orvane::Platform::DataColumn& column);

// A typed text as a value of the column, exactly or refused: an empty text
// is DBNull; otherwise the tool's rules for a CSV field of the column's
// type. Throws CellProblem with the refusal's text, the column's
// read-only reason for a column that cannot be edited.
Orvane::Platform::Value ValueFromEdit(const std::string& text, const Orvane::Platform::DataColumn& column);

}  // namespace Orvane::Interchange
