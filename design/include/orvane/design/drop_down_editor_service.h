// The property grid's drop-down service: a popup window under a grid row.
#pragma once

#include <orvane/design/export.h>

#include <orvane/design/windows_forms_editor_service.h>

#include <QFrame>
#include <QPointer>

namespace Orvane::ComponentModel::Design {

// The drop-down service of a property grid: shows an editor's control in a
// popup window under a row of the grid and waits, in a local event loop,
// until the popup closes: by a click outside it, by Escape, or by
// CloseDropDown.
class ORVANE_DESIGN_EXPORT DropDownEditorService final : public IWindowsFormsEditorService {
public:
    // `anchor` is the widget under which drop-downs open; it may be set later.
    explicit DropDownEditorService(QWidget* anchor = nullptr) : m_Anchor(anchor) {}

    // Sets the widget under which drop-downs open.
    void SetAnchor(QWidget* anchor) { m_Anchor = anchor; }

    // A null control raises Platform::ArgumentNullException, a second
    // drop-down while one is open Platform::Exception. The control is shown
    // inside the popup and handed back to its former parent when it closes.
    void DropDownControl(QWidget* control) override;
    void CloseDropDown() override;

    // The popup window while a drop-down is open, else null.
    QWidget* DropDownWindow() const { return m_Holder; }

private:
    QPointer<QWidget> m_Anchor;
    QPointer<QFrame> m_Holder;
};

}  // namespace Orvane::ComponentModel::Design
