// A service provider that offers a property editor one drop-down service.
#pragma once

#include <orvane/design/export.h>

#include <orvane/design/service_provider.h>
#include <orvane/design/windows_forms_editor_service.h>

namespace Orvane::ComponentModel::Design {

// A service provider that offers one drop-down service (or none, when it is
// given null). It does not own the service.
class ORVANE_DESIGN_EXPORT EditorServiceProvider final : public IServiceProvider {
public:
    // A provider of that service; null offers none.
    explicit EditorServiceProvider(IWindowsFormsEditorService* in_Service = nullptr) : m_Service(in_Service) {}

    std::any GetService(std::type_index serviceType) const override {
        if (m_Service != nullptr && serviceType == std::type_index(typeid(IWindowsFormsEditorService))) {
            return m_Service;
        }
        return {};
    }

private:
    IWindowsFormsEditorService* m_Service;
};

}  // namespace Orvane::ComponentModel::Design
