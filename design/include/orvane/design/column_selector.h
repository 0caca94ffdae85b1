// The drop-down editor in which the user picks and orders the columns of an index.
#pragma once

#include <orvane/design/export.h>

#include <orvane/design/ui_type_editor.h>
#include <orvane/platform/data_column_collection.h>

namespace Orvane::ComponentModel::Design {

// The drop-down editor of an index descriptor's column list: a checked list
// of the host table's columns in which the user ticks and orders the columns
// of the index.
class ORVANE_DESIGN_EXPORT ColumnSelector : public UITypeEditor {
public:
    // `value` is the column list (ColumnNames). Shows the drop-down through
    // the provider's IWindowsFormsEditorService and returns a new list of the
    // ticked names in their order. Without available columns, a context with
    // an instance, a provider or its drop-down service, it returns `value`
    // itself and shows nothing. A value that is not a column list raises
    // Platform::InvalidCastException.
    std::any EditValue(ITypeDescriptorContext* context, IServiceProvider* provider, const std::any& value) override;

    // Always DropDown.
    UITypeEditorEditStyle GetEditStyle(ITypeDescriptorContext* context) override;

    // Always false: the grid paints no preview of a column list.
    bool GetPaintValueSupported(ITypeDescriptorContext* context) override;

    // The columns of the table that the host is editing, shared by every
    // editor in the process; null until the host sets it. The collection is
    // the host's and must outlive its use here (the host sets null before it
    // drops the table).
    static const Platform::DataColumnCollection* AvailableColumns() { return m_AvailableColumns; }
    // Sets the columns offered; null offers none.
    static void SetAvailableColumns(const Platform::DataColumnCollection* in_Columns) {
        m_AvailableColumns = in_Columns;
    }

private:
    static inline const Platform::DataColumnCollection* m_AvailableColumns = nullptr;
};

}  // namespace Orvane::ComponentModel::Design
