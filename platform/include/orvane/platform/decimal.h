// The platform's exact decimal number.
#pragma once

#include <orvane/platform/export.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include <orvane/platform/string.h>

namespace Orvane::Platform {

// An exact decimal number: sign, an unsigned coefficient below 2^96 and a
// scale of 0..28 (value = coefficient / 10^scale). The scale is kept, so 0.10
// and 0.1 are equal but print differently.
class ORVANE_PLATFORM_EXPORT Decimal {
public:
    // The largest scale a Decimal holds.
    static constexpr int MaxScale = 28;

    Decimal() = default;
    Decimal(int64_t in_Value);  // NOLINT: implicit, like the platform's widening

    // The double rounded to 15 significant digits, trailing zeros dropped;
    // digits beyond scale 28 are rounded half to even. NaN, infinities and
    // magnitudes of 2^96 or more raise OverflowException.
    static Decimal FromDouble(double in_Value);

    // FromDouble(in_Value) when that converts back to the same double,
    // otherwise nothing.
    static std::optional<Decimal> FromDoubleExact(double in_Value);

    // in_Integer times 10^in_Exponent exactly (an exponent of -2 gives two
    // decimal places). Nothing when that needs a scale above 28 or a
    // coefficient of 2^96 or more.
    static std::optional<Decimal> FromScaledInteger(int64_t in_Integer, int in_Exponent);

    // Invariant text: optional sign, digits, optional "." and digits. Nothing
    // for anything else, or for a number that does not fit exactly.
    static std::optional<Decimal> Parse(std::string_view in_Text);

    // All digits of the coefficient with "." before the last `scale` of them.
    String ToString() const;
    // The nearest double.
    double ToDouble() const;
    // Whether the value has no fraction (digits after "." all zero).
    bool IsIntegral() const;
    // Whether the value is below zero (a negative zero is not).
    bool IsNegative() const { return m_Negative && m_Coefficient != 0; }
    // The number of decimal places kept.
    int Scale() const { return m_Scale; }
    // @{
    // The value as that integer type when it is integral and fits; otherwise nothing.
    std::optional<int64_t> ToInt64Exact() const;
    std::optional<int32_t> ToInt32Exact() const;
    // @}

    // The value times 10^in_Places (0 to 18) as a 64-bit integer: how a
    // column of that many decimal places stores it. Nothing when that has a
    // fraction or does not fit.
    std::optional<int64_t> ScaledInt64(int in_Places) const;
    // The value with at most in_Places digits after the point, rounded half
    // away from zero, as Firebird rounds a value into a column of that scale.
    Decimal RoundedTo(int in_Places) const;

    // Equal in value, whatever the scales.
    friend ORVANE_PLATFORM_EXPORT bool operator==(const Decimal& in_A, const Decimal& in_B);
    // Smaller in value.
    friend ORVANE_PLATFORM_EXPORT bool operator<(const Decimal& in_A, const Decimal& in_B);

private:
    using Coefficient = unsigned __int128;

    // The coefficient kept as two 64-bit halves: a 128-bit integer member
    // would give the class (and every value that can hold a Decimal) 16-byte
    // alignment and 48 bytes instead of 24.
    struct StoredCoefficient {
        uint64_t low = 0;
        uint64_t high = 0;
        StoredCoefficient(Coefficient in_Value = 0)  // NOLINT: stands in for the integer
            : low(static_cast<uint64_t>(in_Value)), high(static_cast<uint64_t>(in_Value >> 64)) {}
        operator Coefficient() const { return static_cast<Coefficient>(high) << 64 | low; }  // NOLINT
    };

    Decimal(bool in_Negative, Coefficient in_Coefficient, int in_Scale);
    Decimal Normalized() const;

    bool m_Negative = false;
    StoredCoefficient m_Coefficient;
    int m_Scale = 0;
};

}  // namespace Orvane::Platform
