// Unsigned integers as little-endian bytes, the order of every length and
// count the library writes into a byte stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Orvane::Vendra::LittleEndian {

// Writes in_Value into out_Bytes[0 .. sizeof(T)), lowest byte first.
template <class T>
constexpr void Store(T in_Value, std::uint8_t* out_Bytes) {
    static_assert(std::is_unsigned_v<T>);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out_Bytes[i] = static_cast<std::uint8_t>(in_Value >> (8 * i));
    }
}

// Reads the value that Store wrote.
template <class T>
constexpr T Load(const std::uint8_t* in_Bytes) {
    static_assert(std::is_unsigned_v<T>);
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value = static_cast<T>(value | static_cast<T>(in_Bytes[i]) << (8 * i));
    }
    return value;
}

}  // namespace Orvane::Vendra::LittleEndian
