// The base of the converters that give a property its text in a property grid.
#pragma once

#include <orvane/design/export.h>

#include <orvane/design/type_descriptor_context.h>
#include <orvane/platform/string.h>

#include <any>
#include <locale>
#include <typeindex>
#include <typeinfo>

namespace Orvane::ComponentModel::Design {

// Base of the converters that give a property its text in a property grid.
class ORVANE_DESIGN_EXPORT TypeConverter {
public:
    virtual ~TypeConverter() = default;

    // Converts `value` to the type `destinationType` and returns the result in
    // a std::any. `culture` may be null (no particular culture). The base
    // converts to text (Platform::String): nothing gives the empty text and a
    // text gives itself. A value that already has the destination type comes
    // back as it is. Anything else raises Platform::InvalidCastException.
    virtual std::any ConvertTo(ITypeDescriptorContext* context, const std::locale* culture, const std::any& value,
                               std::type_index destinationType) const;

    // ConvertTo the text type, as a Platform::String.
    Platform::String ConvertToString(ITypeDescriptorContext* context, const std::any& value) const;
};

// The destination type that asks a converter for text.
inline const std::type_index StringType{typeid(Platform::String)};

}  // namespace Orvane::ComponentModel::Design
