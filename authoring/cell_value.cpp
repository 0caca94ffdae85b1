// A result cell as the platform value of its column's type, the conversion at the heart of a load.
#include "authoring/cell_value.h"

#include <cstring>

#include "authoring/cell_reader.h"
#include <orvane/core/gdatetime.h>
#include <orvane/platform/exceptions.h>

namespace Orvane::Data {

namespace {

// Ten-thousandths of a second in a day.
constexpr uint32_t kTimeUnitsPerDay = 24u * 60 * 60 * 10000;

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

const char* const kDecimalProblem = "exact numeric values that a Decimal cannot hold, which this library cannot read";

}  // namespace

namespace CellDetail {

std::optional<std::string_view> EightBitText(const DB::GCell& in_Cell, std::string& out_Problem) {
    const std::string_view text = *CellText(&in_Cell);
    if (HoldsZeroByte(in_Cell, text)) {
        out_Problem = "text with a zero byte inside a value, which this library cannot read";
        return std::nullopt;
    }
    return text;
}

std::optional<Platform::String> Utf8Text(const DB::GCell& in_Cell, std::string& out_Problem) {
    std::optional<Platform::String> text = CellString(&in_Cell);
    if (!text) {
        out_Problem = "text that is not valid UTF-8, which this library cannot read";
    }
    return text;
}

std::optional<Platform::Decimal> ScaledDouble(double in_Value, std::string& out_Problem) {
    // A scaled 16-bit or 32-bit integer, held as the nearest double: its at
    // most ten digits come back exactly.
    std::optional<Platform::Decimal> value = Platform::Decimal::FromDoubleExact(in_Value);
    if (!value) {
        out_Problem = kDecimalProblem;
    }
    return value;
}

std::optional<Platform::Decimal> ScaledInt64(const std::uint8_t* in_Data, std::string& out_Problem) {
    std::optional<Platform::Decimal> value =
        Platform::Decimal::FromScaledInteger(ReadValue<int64_t>(in_Data), static_cast<int8_t>(in_Data[8]));
    if (!value) {
        out_Problem = kDecimalProblem;
    }
    return value;
}

std::optional<Platform::DateTime> TimeOfDay(std::uint32_t in_Units, std::string& out_Problem) {
    if (in_Units >= kTimeUnitsPerDay) {
        out_Problem = "TIME values beyond the end of a day, which this library cannot read";
        return std::nullopt;
    }
    const uint32_t seconds = in_Units / 10000;
    return Platform::DateTime::WithTicks(1, 1, 1, static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                                         static_cast<int>(seconds % 60), static_cast<int>(in_Units % 10000));
}

Platform::DateTime Timestamp(std::int64_t in_Packed, std::uint16_t in_Fraction) {
    // The packed value holds whole seconds; the cell keeps the fraction
    // beside it.
    const Vendra::GDateTime when(in_Packed);
    return Platform::DateTime::WithTicks(static_cast<int>(when.Year()), static_cast<int>(when.Month()),
                                         static_cast<int>(when.Day()), static_cast<int>(when.Hours()),
                                         static_cast<int>(when.Minutes()), static_cast<int>(when.Seconds()),
                                         in_Fraction % Platform::DateTime::kTicksPerSecond);
}

}  // namespace CellDetail

std::optional<Platform::Value> CellValue(const DB::GCell& in_Cell, std::string& out_Problem) {
    out_Problem.clear();
    if (in_Cell.Data() == nullptr) {
        return Platform::Value();
    }
    std::optional<Platform::Value> value;
    const auto sink = [&value](auto&& in_Value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(in_Value)>, Latin1Text>) {
            value.emplace(Platform::FromLatin1(in_Value.bytes));
        } else {
            value.emplace(std::forward<decltype(in_Value)>(in_Value));
        }
    };
    ReadCell(in_Cell, sink, out_Problem);
    return value;
}

}  // namespace Orvane::Data
