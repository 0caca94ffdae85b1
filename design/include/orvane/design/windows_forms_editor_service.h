// The interface of the host's service that shows an editor's drop-down.
#pragma once

#include <orvane/design/export.h>

class QWidget;

namespace Orvane::ComponentModel::Design {

// The host's service that shows an editor's drop-down.
class ORVANE_DESIGN_EXPORT IWindowsFormsEditorService {
public:
    virtual ~IWindowsFormsEditorService() = default;

    // Shows `control` in a drop-down under the edited property and returns
    // when the drop-down has closed. The caller keeps ownership of `control`.
    virtual void DropDownControl(QWidget* control) = 0;

    // Closes the drop-down that is open, if any.
    virtual void CloseDropDown() = 0;
};

}  // namespace Orvane::ComponentModel::Design
