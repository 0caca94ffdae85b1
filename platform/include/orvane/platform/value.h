// The value of one data field: DBNull or a value of one of the data column types.
#pragma once

#include <orvane/platform/export.h>

#include <cstdint>
#include <variant>

#include <orvane/platform/data_type.h>
#include <orvane/platform/date_time.h>
#include <orvane/platform/decimal.h>
#include <orvane/platform/string.h>

namespace Orvane::Platform {

// The null value of data fields.
struct ORVANE_PLATFORM_EXPORT DBNull {
    // Every DBNull equals every other.
    friend bool operator==(DBNull, DBNull) { return true; }
};

// An array of 16-bit characters; a value type of its own, distinct from String.
struct ORVANE_PLATFORM_EXPORT CharArray {
    // The characters.
    String chars;
    // Equal when the characters are.
    friend bool operator==(const CharArray&, const CharArray&) = default;
};

// One field value: DBNull or exactly one value of the kinds of DataType.
class ORVANE_PLATFORM_EXPORT Value {
public:
    // What a value holds.
    using Variant =
        std::variant<DBNull, String, CharArray, int16_t, int32_t, uint32_t, float, double, Decimal, DateTime, bool>;

    Value() = default;  // DBNull
    // @{
    // A value of that kind.
    Value(DBNull) {}
    Value(String in_Value) : m_Value(std::move(in_Value)) {}
    Value(const char16_t* in_Value) : m_Value(String(in_Value)) {}
    Value(CharArray in_Value) : m_Value(std::move(in_Value)) {}
    Value(int16_t in_Value) : m_Value(in_Value) {}
    Value(int32_t in_Value) : m_Value(in_Value) {}
    Value(uint32_t in_Value) : m_Value(in_Value) {}
    Value(float in_Value) : m_Value(in_Value) {}
    Value(double in_Value) : m_Value(in_Value) {}
    Value(Decimal in_Value) : m_Value(in_Value) {}
    Value(DateTime in_Value) : m_Value(in_Value) {}
    Value(bool in_Value) : m_Value(in_Value) {}
    // @}
    // Narrow text would otherwise become a bool; say which String is meant.
    Value(const char*) = delete;

    // Whether the value is DBNull.
    bool IsNull() const { return std::holds_alternative<DBNull>(m_Value); }
    // The kind held; DBNull gives DataType::Object.
    DataType Kind() const;

    // Each raises InvalidCastException when the value is of another kind.
    // On a temporary value (a field read from a row) the parts held by
    // reference come by value, so that they outlive it.
    // @{
    // The held value of that kind.
    const String& AsString() const&;
    String AsString() &&;
    const CharArray& AsCharArray() const&;
    CharArray AsCharArray() &&;
    int16_t AsInt16() const;
    int32_t AsInt32() const;
    uint32_t AsUInt32() const;
    float AsSingle() const;
    double AsDouble() const;
    const Decimal& AsDecimal() const&;
    Decimal AsDecimal() &&;
    const DateTime& AsDateTime() const&;
    DateTime AsDateTime() &&;
    bool AsBoolean() const;
    // @}

    // The platform's default text (invariant culture): integers in decimal,
    // Single with up to 7 and Double with up to 15 significant digits
    // (exponent form "1E+15", "1.5E-06" outside that range), Decimal with all
    // its digits, DateTime as "yyyy-MM-dd HH:mm:ss", Boolean "True"/"False",
    // text as it is, DBNull empty.
    String ToString() const;

    // What the value holds.
    const Variant& Raw() const { return m_Value; }
    // Lets a conversion move the held text out instead of copying it.
    Variant& Raw() { return m_Value; }

    // Equal when both hold the same kind and the same value.
    friend bool operator==(const Value&, const Value&) = default;

private:
    Variant m_Value;
};

// General-format text of a floating-point number with at most in_Precision
// significant digits (the rules of Value::ToString).
ORVANE_PLATFORM_EXPORT String FormatGeneral(double in_Value, int in_Precision);

}  // namespace Orvane::Platform
