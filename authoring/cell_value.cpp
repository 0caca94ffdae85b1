// A result cell as the platform value of its column's type, the conversion at the heart of a load.
#include "authoring/cell_value.h"

#include <cstdio>
#include <cstring>

#include "authoring/cell_reader.h"
#include <orvane/core/gdatetime.h>
#include <orvane/platform/exceptions.h>

namespace Orvane::Data {

namespace {

template <typename T>
T ReadValue(const std::uint8_t* in_Data) {
    T value;
    std::memcpy(&value, in_Data, sizeof value);
    return value;
}

// Ten-thousandths of a second in a day.
constexpr uint32_t kTimeUnitsPerDay = 24u * 60 * 60 * 10000;

std::optional<Platform::Value> TimeOfDay(uint32_t in_Units, std::string& out_Problem) {
    if (in_Units >= kTimeUnitsPerDay) {
        out_Problem = "TIME values beyond the end of a day, which this library cannot read";
        return std::nullopt;
    }
    const uint32_t seconds = in_Units / 10000;
    const int hour = static_cast<int>(seconds / 3600);
    const int minute = static_cast<int>(seconds / 60 % 60);
    const int second = static_cast<int>(seconds % 60);
    if (in_Units % 10000 != 0) {
        // Timestamps are read to the whole second too, and a save writes
        // whole seconds: a fraction would be lost on the way.
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%04u", hour, minute, second, in_Units % 10000);
        out_Problem = std::string("TIME values with fractions of a second (") + text +
                      "), which this library reads to the whole second only";
        return std::nullopt;
    }
    return Platform::DateTime(1, 1, 1, hour, minute, second, 0);
}

// Text of the two 8-bit types: a zero byte inside the value would end it
// early. A fixed-length text is padded with blanks, so any zero byte is part
// of its value; in a varying text, one followed by other bytes is.
bool HoldsZeroByte(const DB::GCell& in_Cell, std::string_view in_Text) {
    const std::string_view all = *in_Cell.Bytes();
    if (in_Cell.Type() == DB::dt_text) {
        return in_Text.size() < all.size();
    }
    // The padding after the text is all zeros exactly when its first byte is
    // zero and each byte equals the next; memcmp checks that at the speed
    // of a block compare, which matters for wide columns that are mostly
    // padding.
    const std::string_view padding = all.substr(in_Text.size());
    if (padding.empty()) {
        return false;
    }
    return padding[0] != '\0' || std::memcmp(padding.data(), padding.data() + 1, padding.size() - 1) != 0;
}

}  // namespace

std::optional<Platform::Value> CellValue(const DB::GCell& in_Cell, std::string& out_Problem) {
    out_Problem.clear();
    const std::uint8_t* data = in_Cell.Data();
    if (data == nullptr) {
        return Platform::Value();
    }
    switch (in_Cell.Type()) {
        case DB::dt_text:
        case DB::dt_varchar: {
            const std::string_view text = *CellText(&in_Cell);
            if (HoldsZeroByte(in_Cell, text)) {
                out_Problem = "text with a zero byte inside a value, which this library cannot read";
                return std::nullopt;
            }
            return Platform::FromLatin1(text);
        }
        case DB::dt_utf8: {
            if (auto text = CellString(&in_Cell)) {
                return std::move(*text);
            }
            out_Problem = "text that is not valid UTF-8, which this library cannot read";
            return std::nullopt;
        }
        case DB::dt_double: return ReadValue<double>(data);
        case DB::dt_float: return ReadValue<float>(data);
        case DB::dt_int32: return ReadValue<int32_t>(data);
        case DB::dt_int16: return ReadValue<int16_t>(data);
        case DB::dt_boolean: return data[0] != 0;
        case DB::dt_decimal: {
            // A scaled 16-bit or 32-bit integer, held as the nearest double:
            // its at most ten digits come back exactly.
            if (auto value = Platform::Decimal::FromDoubleExact(ReadValue<double>(data))) {
                return *value;
            }
            out_Problem = "exact numeric values that a Decimal cannot hold, which this library cannot read";
            return std::nullopt;
        }
        case DB::dt_int64: {
            if (auto value =
                    Platform::Decimal::FromScaledInteger(ReadValue<int64_t>(data), static_cast<int8_t>(data[8]))) {
                return *value;
            }
            out_Problem = "exact numeric values that a Decimal cannot hold, which this library cannot read";
            return std::nullopt;
        }
        case DB::dt_time: return TimeOfDay(ReadValue<uint32_t>(data), out_Problem);
        case DB::dt_datetime: {
            // Tenths of seconds are dropped: the value has 0 milliseconds.
            const Vendra::GDateTime when(ReadValue<int64_t>(data));
            return Platform::DateTime(static_cast<int>(when.Year()), static_cast<int>(when.Month()),
                                      static_cast<int>(when.Day()), static_cast<int>(when.Hours()),
                                      static_cast<int>(when.Minutes()), static_cast<int>(when.Seconds()), 0);
        }
        default: return std::nullopt;
    }
}

}  // namespace Orvane::Data
