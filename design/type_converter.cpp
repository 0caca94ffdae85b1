// The base type converter: an empty value as empty text, a value of the wanted type as it is, anything else refused.
#include <orvane/design/type_converter.h>

#include <orvane/platform/exceptions.h>

namespace Orvane::ComponentModel::Design {

std::any TypeConverter::ConvertTo(ITypeDescriptorContext* context, const std::locale* culture, const std::any& value,
                                  std::type_index destinationType) const {
    (void)context;
    (void)culture;
    if (destinationType == StringType && !value.has_value()) {
        return Platform::String();
    }
    if (value.has_value() && std::type_index(value.type()) == destinationType) {
        return value;
    }
    throw Platform::InvalidCastException("TypeConverter cannot convert this value to the requested type");
}

Platform::String TypeConverter::ConvertToString(ITypeDescriptorContext* context, const std::any& value) const {
    const std::any text = ConvertTo(context, nullptr, value, StringType);
    if (const Platform::String* result = std::any_cast<Platform::String>(&text)) {
        return *result;
    }
    throw Platform::InvalidCastException("TypeConverter gave no text for this value");
}

}  // namespace Orvane::ComponentModel::Design
