// The studio's editor of each kind of column, by the text face of the kind.
#include "interchange/cell_editing.h"

#include "interchange/table_grid.h"

#include <orvane/platform/string.h>

#include <array>

namespace Platform = Orvane::Platform;

namespace Orvane::Interchange {

namespace {

struct KindEditing {
    ColumnKind kind;
    CellEditor editor;
    bool numeric;
};

// One row per kind, in the order of ColumnKind.
constexpr std::array<KindEditing, Orvane::Data::kColumnKindCount> kEditing{{
    {ColumnKind::smallint, CellEditor::text, true},
    {ColumnKind::integer, CellEditor::text, true},
    {ColumnKind::bigint, CellEditor::text, true},
    {ColumnKind::floating, CellEditor::text, true},
    {ColumnKind::double_precision, CellEditor::text, true},
    {ColumnKind::date, CellEditor::text, false},
    {ColumnKind::time, CellEditor::text, false},
    {ColumnKind::timestamp, CellEditor::text, false},
    {ColumnKind::fixed_text, CellEditor::text, false},
    {ColumnKind::varying_text, CellEditor::text, false},
    {ColumnKind::text_blob, CellEditor::text, false},
    {ColumnKind::boolean, CellEditor::check_box, false},
    {ColumnKind::string_table, CellEditor::text, true},
    {ColumnKind::decimal, CellEditor::text, true},
}};

static_assert(Orvane::Data::OneRowPerKind(kEditing), "one editor per kind, in the order of ColumnKind");

}  // namespace

CellEditing EditingOf(const Platform::DataColumn& column) {
    CellEditing editing;
    editing.type = ColumnTypeOf(column);
    if (!editing.type) {
        editing.readOnlyReason =
            column.DeclaredType().empty()
                ? "a " + Platform::ToUtf8(Platform::DataTypeName(column.DataType())) +
                      " column holds values of no one type"
                : "its values (" + Platform::ToUtf8(column.DeclaredType()) + ") are not read by this library";
        return editing;
    }
    const KindEditing& row = kEditing[static_cast<std::size_t>(editing.type->kind)];
    editing.editor = row.editor;
    editing.numeric = row.numeric;
    return editing;
}

std::string EditText(const Platform::Value& value, const Platform::DataColumn& column) {
    return CellOf(value, column, NumberStyle::Exact).text;
}

Platform::Value ValueFromEdit(const std::string& text, const Platform::DataColumn& column) {
    const CellEditing editing = EditingOf(column);
    if (!editing.type) {
        throw CellProblem(editing.readOnlyReason);
    }
    if (text.empty()) {
        return Platform::DBNull{};
    }
    return ReadCell(text, false, *editing.type);
}

}  // namespace Orvane::Interchange
