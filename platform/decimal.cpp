// The exact decimal number: a 96-bit coefficient and a scale, with conversions to and from double and text.
#include <orvane/platform/decimal.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <orvane/platform/exceptions.h>

namespace Orvane::Platform {

namespace {

using U128 = unsigned __int128;

// 2^96: the coefficient stays below it.
constexpr U128 kCoefficientLimit = static_cast<U128>(1) << 96;

U128 PowerOfTen(int n) {
    U128 p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

std::string Digits(U128 v) {
    if (v == 0) {
        return "0";
    }
    std::string s;
    while (v != 0) {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    return s;
}

}  // namespace

Decimal::Decimal(int64_t in_Value)
    : m_Negative(in_Value < 0),
      m_Coefficient(in_Value < 0 ? static_cast<U128>(-(in_Value + 1)) + 1 : static_cast<U128>(in_Value)) {}

Decimal::Decimal(bool in_Negative, Coefficient in_Coefficient, int in_Scale)
    : m_Negative(in_Negative && in_Coefficient != 0), m_Coefficient(in_Coefficient), m_Scale(in_Scale) {}

Decimal Decimal::Normalized() const {
    Decimal d = *this;
    while (d.m_Scale > 0 && d.m_Coefficient % 10 == 0) {
        d.m_Coefficient = d.m_Coefficient / 10;
        --d.m_Scale;
    }
    if (d.m_Coefficient == 0) {
        d.m_Negative = false;
    }
    return d;
}

Decimal Decimal::FromDouble(double in_Value) {
    if (!std::isfinite(in_Value)) {
        throw OverflowException("Value was either too large or too small for a Decimal.");
    }
    if (in_Value == 0) {
        return Decimal();
    }
    // 15 significant digits, correctly rounded: d.dddddddddddddde±x,
    // whatever the process's locale.
    char buffer[40];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(in_Value), std::chars_format::scientific, 14).ptr;
    U128 coefficient = 0;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            coefficient = coefficient * 10 + static_cast<unsigned>(*p - '0');
        }
    }
    int exponent = 0;
    std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, end, exponent);
    int scale = 14 - exponent;  // value = coefficient / 10^scale
    if (scale < 0) {
        const U128 factor = -scale > 30 ? kCoefficientLimit : PowerOfTen(-scale);
        if (factor >= kCoefficientLimit || coefficient >= kCoefficientLimit / factor) {
            throw OverflowException("Value was either too large or too small for a Decimal.");
        }
        coefficient *= factor;
        scale = 0;
    }
    if (scale > MaxScale) {
        // Round away the digits below 10^-28, half to even. The coefficient has
        // 15 digits, so dropping 16 or more of them always leaves zero.
        const int drop = scale - MaxScale;
        if (drop >= 16) {
            coefficient = 0;
        } else {
            const U128 divisor = PowerOfTen(drop);
            const U128 remainder = coefficient % divisor;
            coefficient /= divisor;
            if (remainder * 2 > divisor || (remainder * 2 == divisor && (coefficient & 1))) {
                ++coefficient;
            }
        }
        scale = MaxScale;
    }
    return Decimal(in_Value < 0, coefficient, scale).Normalized();
}

std::optional<Decimal> Decimal::FromDoubleExact(double in_Value) {
    if (!std::isfinite(in_Value)) {
        return std::nullopt;
    }
    try {
        Decimal d = FromDouble(in_Value);
        if (d.ToDouble() == in_Value) {
            return d;
        }
    } catch (const OverflowException&) {
    }
    return std::nullopt;
}

std::optional<Decimal> Decimal::FromScaledInteger(int64_t in_Integer, int in_Exponent) {
    if (in_Exponent < -MaxScale) {
        return std::nullopt;
    }
    const Decimal whole(in_Integer);
    if (in_Exponent <= 0) {
        return Decimal(whole.m_Negative, whole.m_Coefficient, -in_Exponent);
    }
    // A 64-bit integer times 10^29 or more is 2^96 or more unless it is 0.
    if (in_Exponent > 29) {
        return in_Integer == 0 ? std::optional<Decimal>(Decimal()) : std::nullopt;
    }
    const U128 factor = PowerOfTen(in_Exponent);
    const U128 magnitude = whole.m_Coefficient;
    if (magnitude != 0 && magnitude >= kCoefficientLimit / factor) {
        return std::nullopt;
    }
    return Decimal(whole.m_Negative, magnitude * factor, 0);
}

std::optional<Decimal> Decimal::Parse(std::string_view in_Text) {
    size_t i = 0;
    bool negative = false;
    if (i < in_Text.size() && (in_Text[i] == '-' || in_Text[i] == '+')) {
        negative = in_Text[i++] == '-';
    }
    U128 coefficient = 0;
    int scale = 0;
    int digits = 0;
    bool point = false;
    for (; i < in_Text.size(); ++i) {
        const char c = in_Text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        coefficient = coefficient * 10 + static_cast<unsigned>(c - '0');
        if (coefficient >= kCoefficientLimit) {
            return std::nullopt;
        }
        ++digits;
        if (point && ++scale > MaxScale) {
            return std::nullopt;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    return Decimal(negative, coefficient, scale);
}

String Decimal::ToString() const {
    std::string digits = Digits(m_Coefficient);
    if (static_cast<int>(digits.size()) <= m_Scale) {
        digits.insert(0, m_Scale + 1 - digits.size(), '0');
    }
    if (m_Scale > 0) {
        digits.insert(digits.size() - m_Scale, 1, '.');
    }
    if (IsNegative()) {
        digits.insert(0, 1, '-');
    }
    return FromLatin1(digits);
}

double Decimal::ToDouble() const {
    // The decimal text read by from_chars is correctly rounded, in any locale.
    const std::u16string text = ToString();
    const std::string narrow(text.begin(), text.end());
    double value = 0;
    std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    return value;
}

bool Decimal::IsIntegral() const { return m_Coefficient % PowerOfTen(m_Scale) == 0; }

std::optional<int64_t> Decimal::ToInt64Exact() const { return ScaledInt64(0); }

std::optional<int64_t> Decimal::ScaledInt64(int in_Places) const {
    if (in_Places < 0 || in_Places > 18) {
        return std::nullopt;
    }
    U128 magnitude = m_Coefficient;
    if (m_Scale > in_Places) {
        const U128 divisor = PowerOfTen(m_Scale - in_Places);
        if (magnitude % divisor != 0) {
            return std::nullopt;
        }
        magnitude /= divisor;
    } else {
        // Below 2^96 times at most 10^18: well inside 128 bits.
        magnitude *= PowerOfTen(in_Places - m_Scale);
    }
    const U128 limit = static_cast<U128>(INT64_MAX) + (IsNegative() ? 1 : 0);
    if (magnitude > limit) {
        return std::nullopt;
    }
    if (IsNegative()) {
        return magnitude == limit ? INT64_MIN : -static_cast<int64_t>(magnitude);
    }
    return static_cast<int64_t>(magnitude);
}

Decimal Decimal::RoundedTo(int in_Places) const {
    if (in_Places < 0 || m_Scale <= in_Places) {
        return *this;
    }
    const U128 divisor = PowerOfTen(m_Scale - in_Places);
    U128 magnitude = m_Coefficient / divisor;
    if (m_Coefficient % divisor >= divisor / 2) {
        ++magnitude;
    }
    return Decimal(m_Negative, magnitude, in_Places);
}

std::optional<int32_t> Decimal::ToInt32Exact() const {
    const auto v = ToInt64Exact();
    if (!v || *v < INT32_MIN || *v > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*v);
}

bool operator==(const Decimal& in_A, const Decimal& in_B) {
    const Decimal a = in_A.Normalized();
    const Decimal b = in_B.Normalized();
    return a.m_Negative == b.m_Negative && U128{a.m_Coefficient} == U128{b.m_Coefficient} && a.m_Scale == b.m_Scale;
}

bool operator<(const Decimal& in_A, const Decimal& in_B) {
    const Decimal a = in_A.Normalized();
    const Decimal b = in_B.Normalized();
    if (a.m_Negative != b.m_Negative) {
        return a.m_Negative;
    }
    // Compare magnitudes digit by digit at a common scale, as text, which
    // avoids overflowing the 128-bit coefficient when aligning scales.
    auto aligned = [](const Decimal& d, int scale) {
        std::string s = Digits(d.m_Coefficient);
        s.append(scale - d.m_Scale, '0');
        return s;
    };
    const int scale = std::max(a.m_Scale, b.m_Scale);
    const std::string da = aligned(a, scale);
    const std::string db = aligned(b, scale);
    const bool lessMagnitude = da.size() != db.size() ? da.size() < db.size() : da < db;
    const bool equal = da == db;
    return a.m_Negative ? (!lessMagnitude && !equal) : lessMagnitude;
}

}  // namespace Orvane::Platform
