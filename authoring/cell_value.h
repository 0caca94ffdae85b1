// The platform value that a load gives each cell of a result table.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "db/gtable.h"
#include <orvane/platform/value.h>

namespace Orvane::Data {

// The bytes of a text of the two 8-bit types, each byte one character.
struct Latin1Text {
    std::string_view bytes;
};

// Reads a non-null cell by its type tag and hands its value to in_Sink in
// the most direct form: Latin1Text for the two 8-bit text types, int16_t,
// int32_t, float, double and bool for those types, a Decimal for scaled
// integers and 64-bit integers, a DateTime for a timestamp or date (to the
// ten-thousandth of a second the cell keeps) and for a time of day (on
// 0001-01-01), a String for UTF-8 text. These are the conversions from a
// result cell into the data table, one per tag, for every row loop of a
// load. False, and in_Sink not called, when the value has no exact platform
// value; out_Problem then completes "column X holds ..." (for instance "TIME
// values beyond the end of a day, which this library cannot read"), and
// stays empty for the tags that carry no value at all (dt_raw,
// dt_unsupported, unknown tags).
template <typename Sink>
bool ReadCell(const DB::GCell& in_Cell, Sink&& in_Sink, std::string& out_Problem);

// The value of a cell as ReadCell gives it, text as String; DBNull for a
// NULL. Nothing when ReadCell refuses it (out_Problem as there).
std::optional<Platform::Value> CellValue(const DB::GCell& in_Cell, std::string& out_Problem);

namespace CellDetail {

template <typename T>
T ReadValue(const std::uint8_t* in_Data) {
    T value;
    std::memcpy(&value, in_Data, sizeof value);
    return value;
}

// The readers of the tags that need more than a copy; nothing (out_Problem
// set) where ReadCell refuses.
std::optional<std::string_view> EightBitText(const DB::GCell& in_Cell, std::string& out_Problem);
std::optional<Platform::String> Utf8Text(const DB::GCell& in_Cell, std::string& out_Problem);
std::optional<Platform::Decimal> ScaledDouble(double in_Value, std::string& out_Problem);
std::optional<Platform::Decimal> ScaledInt64(const std::uint8_t* in_Data, std::string& out_Problem);
std::optional<Platform::DateTime> TimeOfDay(std::uint32_t in_Units, std::string& out_Problem);
Platform::DateTime Timestamp(std::int64_t in_Packed, std::uint16_t in_Fraction);

// Calls in_Sink with the value when there is one.
template <typename Sink, typename T>
bool Give(Sink& in_Sink, std::optional<T>&& in_Value) {
    if (!in_Value) {
        return false;
    }
    in_Sink(std::move(*in_Value));
    return true;
}

}  // namespace CellDetail

template <typename Sink>
bool ReadCell(const DB::GCell& in_Cell, Sink&& in_Sink, std::string& out_Problem) {
    using namespace CellDetail;
    out_Problem.clear();
    const std::uint8_t* data = in_Cell.Data();
    if (data == nullptr) {
        return false;
    }
    switch (in_Cell.Type()) {
        case DB::dt_text:
        case DB::dt_varchar: {
            const std::optional<std::string_view> text = EightBitText(in_Cell, out_Problem);
            if (!text) {
                return false;
            }
            in_Sink(Latin1Text{*text});
            return true;
        }
        case DB::dt_utf8: return Give(in_Sink, Utf8Text(in_Cell, out_Problem));
        case DB::dt_double: in_Sink(ReadValue<double>(data)); return true;
        case DB::dt_float: in_Sink(ReadValue<float>(data)); return true;
        case DB::dt_int32: in_Sink(ReadValue<std::int32_t>(data)); return true;
        case DB::dt_int16: in_Sink(ReadValue<std::int16_t>(data)); return true;
        case DB::dt_boolean: in_Sink(data[0] != 0); return true;
        case DB::dt_decimal: return Give(in_Sink, ScaledDouble(ReadValue<double>(data), out_Problem));
        case DB::dt_int64: return Give(in_Sink, ScaledInt64(data, out_Problem));
        case DB::dt_time: return Give(in_Sink, TimeOfDay(ReadValue<std::uint32_t>(data), out_Problem));
        case DB::dt_datetime: in_Sink(Timestamp(ReadValue<std::int64_t>(data), in_Cell.Fraction())); return true;
        default: return false;
    }
}

}  // namespace Orvane::Data
