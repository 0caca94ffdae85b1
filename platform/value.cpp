// The data field value: typed access, its text and its comparison.
#include <orvane/platform/value.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <orvane/platform/exceptions.h>

namespace Orvane::Platform {

namespace {

// The alternatives of Value::Variant are declared in the order of DataType,
// DBNull taking the place of Object.
static_assert(std::variant_size_v<Value::Variant> == static_cast<size_t>(DataType::Boolean) + 1);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<size_t>(DataType::Decimal), Value::Variant>, Decimal>);

template <typename T>
const T& Get(const Value::Variant& in_Value, DataType in_Wanted) {
    if (const T* p = std::get_if<T>(&in_Value)) {
        return *p;
    }
    const auto held = static_cast<DataType>(in_Value.index());
    throw InvalidCastException("Specified cast is not valid: the value is " + ToUtf8(DataTypeName(held)) + ", not " +
                               ToUtf8(DataTypeName(in_Wanted)) + ".");
}

struct TextOf {
    String operator()(DBNull) const { return String(); }
    String operator()(const String& v) const { return v; }
    String operator()(const CharArray& v) const { return v.chars; }
    String operator()(int16_t v) const { return Platform::ToString(v); }
    String operator()(int32_t v) const { return Platform::ToString(v); }
    String operator()(uint32_t v) const { return Platform::ToString(static_cast<int64_t>(v)); }
    String operator()(float v) const { return FormatGeneral(v, 7); }
    String operator()(double v) const { return FormatGeneral(v, 15); }
    String operator()(const Decimal& v) const { return v.ToString(); }
    String operator()(const DateTime& v) const { return v.ToString(); }
    String operator()(bool v) const { return v ? u"True" : u"False"; }
};

}  // namespace

DataType Value::Kind() const { return static_cast<DataType>(m_Value.index()); }

const String& Value::AsString() const& { return Get<String>(m_Value, DataType::String); }
String Value::AsString() && { return std::move(const_cast<String&>(Get<String>(m_Value, DataType::String))); }
const CharArray& Value::AsCharArray() const& { return Get<CharArray>(m_Value, DataType::CharArray); }
CharArray Value::AsCharArray() && {
    return std::move(const_cast<CharArray&>(Get<CharArray>(m_Value, DataType::CharArray)));
}
int16_t Value::AsInt16() const { return Get<int16_t>(m_Value, DataType::Int16); }
int32_t Value::AsInt32() const { return Get<int32_t>(m_Value, DataType::Int32); }
uint32_t Value::AsUInt32() const { return Get<uint32_t>(m_Value, DataType::UInt32); }
float Value::AsSingle() const { return Get<float>(m_Value, DataType::Single); }
double Value::AsDouble() const { return Get<double>(m_Value, DataType::Double); }
const Decimal& Value::AsDecimal() const& { return Get<Decimal>(m_Value, DataType::Decimal); }
Decimal Value::AsDecimal() && { return Get<Decimal>(m_Value, DataType::Decimal); }
const DateTime& Value::AsDateTime() const& { return Get<DateTime>(m_Value, DataType::DateTime); }
DateTime Value::AsDateTime() && { return Get<DateTime>(m_Value, DataType::DateTime); }
bool Value::AsBoolean() const { return Get<bool>(m_Value, DataType::Boolean); }

String Value::ToString() const { return std::visit(TextOf{}, m_Value); }

String FormatGeneral(double in_Value, int in_Precision) {
    if (std::isnan(in_Value)) {
        return u"NaN";
    }
    if (std::isinf(in_Value)) {
        return in_Value < 0 ? u"-Infinity" : u"Infinity";
    }
    if (in_Value == 0) {
        return u"0";
    }
    // Correctly rounded to in_Precision significant digits: d.ddd...e±x,
    // whatever the process's locale.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(in_Value), std::chars_format::scientific,
                                   in_Precision - 1)
                         .ptr;
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            digits.push_back(*p);
        }
    }
    int exponent = 0;
    std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, end, exponent);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string text = in_Value < 0 ? "-" : "";
    if (exponent >= in_Precision || exponent < -4) {
        text += digits[0];
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        text += exp;
    } else if (exponent < 0) {
        text += "0.";
        text.append(static_cast<size_t>(-exponent - 1), '0');
        text += digits;
    } else {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            text += digits + std::string(whole - digits.size(), '0');
        } else {
            text += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    return FromLatin1(text);
}

}  // namespace Orvane::Platform
