// The interface through which a host hands services to its property editors.
#pragma once

#include <orvane/design/export.h>

#include <any>
#include <typeindex>
#include <typeinfo>

namespace Orvane::ComponentModel::Design {

// Hands out the services a host offers to its property editors, looked up by
// the service's type.
class ORVANE_DESIGN_EXPORT IServiceProvider {
public:
    virtual ~IServiceProvider() = default;

    // A pointer to the service of type `serviceType` (a `Service*` held in the
    // std::any), or an empty std::any when the host has no such service.
    virtual std::any GetService(std::type_index serviceType) const = 0;
};

// Typed look-up: the service of type Service, or null when the provider has
// none or answers with something that is not a Service*.
template <class Service>
Service* GetService(const IServiceProvider& provider) {
    const std::any service = provider.GetService(std::type_index(typeid(Service)));
    if (Service* const* typed = std::any_cast<Service*>(&service)) {
        return *typed;
    }
    return nullptr;
}

}  // namespace Orvane::ComponentModel::Design
