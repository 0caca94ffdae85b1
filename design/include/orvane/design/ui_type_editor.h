// The base of property editors and the ways a property grid can offer one.
#pragma once

#include <orvane/design/export.h>

#include <orvane/design/service_provider.h>
#include <orvane/design/type_descriptor_context.h>

#include <any>

namespace Orvane::ComponentModel::Design {

// How a property grid offers an editor: not at all, through a dialog, or
// through a drop-down under the property.
enum class UITypeEditorEditStyle { None = 1, Modal = 2, DropDown = 3 };

// Base of property editors. The base edits nothing: it gives the value back,
// offers no edit style and paints no preview.
class ORVANE_DESIGN_EXPORT UITypeEditor {
public:
    virtual ~UITypeEditor() = default;

    // Lets the user edit `value` and returns the property's new value.
    virtual std::any EditValue(ITypeDescriptorContext* context, IServiceProvider* provider, const std::any& value) {
        (void)context;
        (void)provider;
        return value;
    }

    // How the grid opens the editor; None (no editor) by default.
    virtual UITypeEditorEditStyle GetEditStyle(ITypeDescriptorContext* context) {
        (void)context;
        return UITypeEditorEditStyle::None;
    }

    // Whether the grid should paint a small preview of the value.
    virtual bool GetPaintValueSupported(ITypeDescriptorContext* context) {
        (void)context;
        return false;
    }
};

}  // namespace Orvane::ComponentModel::Design
