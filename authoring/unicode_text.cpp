#include "authoring/unicode_text.h"

namespace Orvane::Data {

std::optional<std::string> UnicodeText(const Platform::String& in_Text) {
    if (in_Text.find(u'\0') != Platform::String::npos) {
        return std::nullopt;
    }
    return Platform::ToStrictUtf8(in_Text);
}

bool IsTextValue(const Platform::Value& in_Value) {
    return in_Value.Kind() == Platform::DataType::String || in_Value.Kind() == Platform::DataType::CharArray;
}

const Platform::String& TextOfValue(const Platform::Value& in_Value) {
    return in_Value.Kind() == Platform::DataType::String ? in_Value.AsString() : in_Value.AsCharArray().chars;
}

}  // namespace Orvane::Data
