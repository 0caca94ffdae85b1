// What a property editor learns about the property it edits.
#pragma once

#include <orvane/design/export.h>

#include <any>
#include <utility>

namespace Orvane::ComponentModel::Design {

// What a property editor learns about the property it edits: the object that
// owns the property. Hosts (a property grid) implement it.
class ORVANE_DESIGN_EXPORT ITypeDescriptorContext {
public:
    virtual ~ITypeDescriptorContext() = default;

    // The object being edited, usually a pointer to it; empty when there is none.
    virtual std::any Instance() const = 0;
};

// A context that simply carries the edited object.
class ORVANE_DESIGN_EXPORT TypeDescriptorContext final : public ITypeDescriptorContext {
public:
    TypeDescriptorContext() = default;
    // A context that carries that object.
    explicit TypeDescriptorContext(std::any in_Instance) : m_Instance(std::move(in_Instance)) {}

    std::any Instance() const override { return m_Instance; }
    // Replaces the object carried.
    void SetInstance(std::any in_Instance) { m_Instance = std::move(in_Instance); }

private:
    std::any m_Instance;
};

}  // namespace Orvane::ComponentModel::Design
