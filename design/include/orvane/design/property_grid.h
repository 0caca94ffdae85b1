// A small property grid for one index descriptor: its name, its columns and whether it is unique.
#pragma once

#include <orvane/design/export.h>

#include <orvane/authoring/data_index.h>
#include <orvane/design/drop_down_editor_service.h>
#include <orvane/design/editor_service_provider.h>
#include <orvane/design/property_editor_registry.h>
#include <orvane/design/type_descriptor_context.h>

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace Orvane::ComponentModel::Design {

// A small property grid for one index descriptor: Name (read-only), Columns
// (its converter's text, edited with its registered editor through the
// drop-down button) and Unique (a check box).
class ORVANE_DESIGN_EXPORT PropertyGrid : public QWidget {
    Q_OBJECT

public:
    // The editors and converters come from `registry`, which must outlive the grid.
    explicit PropertyGrid(QWidget* parent = nullptr,
                          const PropertyEditorRegistry& registry = PropertyEditorRegistry::Default());

    // The descriptor shown and edited; null shows nothing. It stays the
    // host's and must outlive its use here (or be replaced by null first).
    void SetSelectedObject(Data::DataIndex* index);
    // The descriptor shown, or null.
    Data::DataIndex* SelectedObject() const { return m_Index; }

    // Shows the descriptor's current values again.
    void Refresh();

    // Runs the editor of Columns, as the drop-down button does, and stores
    // the list it returns in the descriptor.
    void EditColumns();

    // The drop-down service of the grid (for hosts that close it themselves).
    DropDownEditorService& EditorService() { return m_EditorService; }

signals:
    // The user changed a property of the descriptor ("Columns" or "Unique"):
    // emitted after the new value is stored, and only when it differs from
    // the old one. Showing a descriptor or Refresh emits nothing.
    void ValueChanged(const QString& propertyName);

private:
    const PropertyEditorRegistry& m_Registry;
    Data::DataIndex* m_Index = nullptr;

    QLineEdit* m_NameValue = nullptr;
    QWidget* m_ColumnsCell = nullptr;
    QLineEdit* m_ColumnsValue = nullptr;
    QToolButton* m_ColumnsDropDown = nullptr;
    QCheckBox* m_UniqueValue = nullptr;

    TypeDescriptorContext m_Context;
    DropDownEditorService m_EditorService;
    EditorServiceProvider m_Provider{&m_EditorService};
};

}  // namespace Orvane::ComponentModel::Design
