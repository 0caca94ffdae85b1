// A save's rows bound to its INSERT: each value in its column's storage, as
// that storage keeps it, one binding per kind.
#include "authoring/row_binding.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include <ibase.h>

#include "db/text_encoding.h"
#include <orvane/platform/decimal.h>
#include <orvane/platform/string.h>

namespace Orvane::Data {

namespace {

using Platform::DataType;
using Platform::Value;

// How a value goes into a storage: true with the parameter, or false with
// the problem.
using Binder = bool (*)(const Value&, const ColumnType&, DB::GParameter&, std::string&, std::string&);

std::string DeclarationText(const ColumnType& in_Type) { return Platform::ToUtf8(Declaration(in_Type)); }

// A date and time as the tool writes it: the fraction to its last digit
// that is not 0.
std::string DateTimeText(const Platform::DateTime& in_Value) {
    char text[40];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", in_Value.Year(), in_Value.Month(),
                               in_Value.Day(), in_Value.Hour(), in_Value.Minute(), in_Value.Second());
    int ticks = in_Value.Ticks();
    if (ticks != 0) {
        int digits = 4;
        while (ticks % 10 == 0) {
            ticks /= 10;
            --digits;
        }
        std::snprintf(text + length, sizeof text - static_cast<size_t>(length), ".%0*d", digits, ticks);
    }
    return text;
}

std::string ValueText(const Value& in_Value) {
    if (in_Value.Kind() == DataType::DateTime) {
        return DateTimeText(in_Value.AsDateTime());
    }
    return Platform::ToUtf8(in_Value.ToString());
}

// The shortest text that reads back as the double.
std::string ShortestText(double in_Value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, in_Value).ptr;
    return std::string(text, end);
}

bool Refuse(std::string& out_Problem, std::string in_Problem) {
    out_Problem = std::move(in_Problem);
    return false;
}

// A value of a kind that the storage was not declared for; a save declares
// every column for its values, so only a column filled in place over
// another program's table of other types meets this.
bool Mismatch(const Value& in_Value, const ColumnType& in_Storage, std::string& out_Problem) {
    return Refuse(out_Problem, "a " + Platform::ToUtf8(Platform::DataTypeName(in_Value.Kind())) +
                                   " value cannot be stored in " + DeclarationText(in_Storage));
}

// An integer of a scaled storage: its stored integer is the value times
// ten to the scale, which must fit the storage.
template <typename T>
bool ScaledIntegerFits(int64_t in_Value, int in_Scale) {
    __int128 stored = in_Value;
    for (int i = 0; i < in_Scale; ++i) {
        stored *= 10;
    }
    return stored >= std::numeric_limits<T>::min() && stored <= std::numeric_limits<T>::max();
}

template <typename T>
bool BindInteger(int64_t in_Value, const ColumnType& in_Storage, DB::GParameter& out_Parameter,
                 std::string& out_Problem) {
    if (!ScaledIntegerFits<T>(in_Value, in_Storage.scale)) {
        return Refuse(out_Problem,
                      std::to_string(in_Value) + " is outside the range of " + DeclarationText(in_Storage));
    }
    // In its own type at scale 0: the server scales it exactly.
    out_Parameter = static_cast<T>(in_Value);
    return true;
}

bool BindSmallint(const Value& in_Value, const ColumnType& in_Storage, DB::GParameter& out_Parameter, std::string&,
                  std::string& out_Problem) {
    if (in_Value.Kind() != DataType::Int16) {
        return Mismatch(in_Value, in_Storage, out_Problem);
    }
    return BindInteger<int16_t>(in_Value.AsInt16(), in_Storage, out_Parameter, out_Problem);
}

bool BindInteger32(const Value& in_Value, const ColumnType& in_Storage, DB::GParameter& out_Parameter, std::string&,
                   std::string& out_Problem) {
    switch (in_Value.Kind()) {
        case DataType::Int32: return BindInteger<int32_t>(in_Value.AsInt32(), in_Storage, out_Parameter, out_Problem);
        case DataType::UInt32:
            // A string-table key is kept as an INTEGER.
            return BindInteger<int32_t>(in_Value.AsUInt32(), in_Storage, out_Parameter, out_Problem);
        default: return Mismatch(in_Value, in_Storage, out_Problem);
    }
}

bool BindBigint(const Value& in_Value, const ColumnType& in_Storage, DB::GParameter& out_Parameter, std::string&,
                std::string& out_Problem) {
    if (in_Value.Kind() != DataType::Decimal) {
        return Mismatch(in_Value, in_Storage, out_Problem);
    }
    const Platform::Decimal& value = in_Value.AsDecimal();
    if (const auto stored = value.ScaledInt64(in_Storage.scale)) {
        out_Parameter = DB::GScaledInteger{*stored, static_cast<short>(-in_Storage.scale)};
        return true;
    }
    const Platform::Decimal rounded = value.RoundedTo(in_Storage.scale);
    if (rounded.ScaledInt64(in_Storage.scale)) {
        return Refuse(out_Problem, ValueText(in_Value) + " has more digits after the point than " +
                                       DeclarationText(in_Storage) + " keeps: it would be stored as " +
                                       Platform::ToUtf8(rounded.ToString()));
    }
    return Refuse(out_Problem, ValueText(in_Value) + " is outside the range of " + DeclarationText(in_Storage));
}

bool BindFloat(const Value& in_Value, const ColumnType& in_Storage, DB::GParameter& out_Parameter, std::string&,
               std::string& out_Problem) {
    if (in_Value.Kind() != DataType::Single) {
        return Mismatch(in_Value, in_Storage, out_Problem);
    }
    if (!std::isfinite(in_Value.AsSingle())) {
        return Refuse(out_Problem, ValueText(in_Value) + " cannot be stored: a save takes finite numbers only");
    }
    out_Parameter = in_Value.AsSingle();
    return true;
}

// A double, also for a Decimal that the double holds exactly (every
// Decimal column of a host is kept as a double) and for dialect 1's scaled
// doubles, which keep the double unrounded.
bool BindDouble(const Value& in_Value, const ColumnType& in_Storage, DB::GParameter& out_Parameter, std::string&,
                std::string& out_Problem) {
    switch (in_Value.Kind()) {
        case DataType::Double:
            // Firebird would store NaN and the infinities given in their own
            // type, values that its comparisons and arithmetic do not handle.
            if (!std::isfinite(in_Value.AsDouble())) {
                return Refuse(out_Problem, ValueText(in_Value) + " cannot be stored: a save takes finite numbers only");
            }
            out_Parameter = in_Value.AsDouble();
            return true;
        case DataType::Decimal: {
            const Platform::Decimal& value = in_Value.AsDecimal();
            const double stored = value.ToDouble();
            const auto back = Platform::Decimal::FromDoubleExact(stored);
            if (!back || !(*back == value)) {
                return Refuse(out_Problem, ValueText(in_Value) + " has more digits than " +
                                               DeclarationText(in_Storage) + " keeps: it would be stored as " +
                                               ShortestText(stored));
            }
            out_Parameter = stored;
            return true;
        }
        default: return Mismatch(in_Value, in_Storage, out_Problem);
    }
}

// The timestamp of a date and time, to the ten-thousandth of a second.
ISC_TIMESTAMP Stamp(const Platform::DateTime& in_Value) {
    std::tm fields{};
    fields.tm_year = in_Value.Year() - 1900;
    fields.tm_mon = in_Value.Month() - 1;
    fields.tm_mday = in_Value.Day();
    fields.tm_hour = in_Value.Hour();
    fields.tm_min = in_Value.Minute();
    fields.tm_sec = in_Value.Second();
    ISC_TIMESTAMP stamp{};
    isc_encode_timestamp(&fields, &stamp);
    stamp.timestamp_time += static_cast<ISC_TIME>(in_Value.Ticks());
    return stamp;
}

bool BindTimestamp(const Value& in_Value, const ColumnType& in_Storage, DB::GParameter& out_Parameter, std::string&,
                   std::string& out_Problem) {
    if (in_Value.Kind() != DataType::DateTime) {
        return Mismatch(in_Value, in_Storage, out_Problem);
    }
    out_Parameter = Stamp(in_Value.AsDateTime());
    return true;
}

// A DATE keeps a day: the timestamp of its midnight, which the server takes
// as that date.
bool BindDate(const Value& in_Value, const ColumnType& in_Storage, DB::GParameter& out_Parameter, std::string&,
              std::string& out_Problem) {
    if (in_Value.Kind() != DataType::DateTime) {
        return Mismatch(in_Value, in_Storage, out_Problem);
    }
    const Platform::DateTime& value = in_Value.AsDateTime();
    if (value.Hour() != 0 || value.Minute() != 0 || value.Second() != 0 || value.Ticks() != 0) {
        return Refuse(out_Problem, DateTimeText(value) + " has a time of day, which DATE does not keep");
    }
    out_Parameter = Stamp(value);
    return true;
}

// A TIME keeps a time of day, which a load gives on 0001-01-01: the
// timestamp of that day, whose time the server takes.
bool BindTime(const Value& in_Value, const ColumnType& in_Storage, DB::GParameter& out_Parameter, std::string&,
              std::string& out_Problem) {
    if (in_Value.Kind() != DataType::DateTime) {
        return Mismatch(in_Value, in_Storage, out_Problem);
    }
    const Platform::DateTime& value = in_Value.AsDateTime();
    if (value.Year() != 1 || value.Month() != 1 || value.Day() != 1) {
        return Refuse(out_Problem, DateTimeText(value) +
                                       " has a date, which TIME does not keep (a time of day is given on 0001-01-01)");
    }
    out_Parameter = Stamp(value);
    return true;
}

// The number of characters of a text, a surrogate pair one.
size_t Characters(const Platform::String& in_Text) {
    size_t count = 0;
    for (size_t i = 0; i < in_Text.size(); ++i) {
        const bool pair = in_Text[i] >= 0xD800 && in_Text[i] < 0xDC00 && i + 1 < in_Text.size() &&
                          in_Text[i + 1] >= 0xDC00 && in_Text[i + 1] < 0xE000;
        i += pair ? 1 : 0;
        ++count;
    }
    return count;
}

// Text in the column's set: the server takes the bytes as they are, since
// the connection has no set of its own. U+0000 goes only into OCTETS, the
// one set whose values a load gives with zero bytes; every other text that
// holds one would not read back.
bool BindText(const Value& in_Value, const ColumnType& in_Storage, DB::GParameter& out_Parameter, std::string& io_Text,
              std::string& out_Problem) {
    if (in_Value.Kind() != DataType::String && in_Value.Kind() != DataType::CharArray) {
        return Mismatch(in_Value, in_Storage, out_Problem);
    }
    const Platform::String& text =
        in_Value.Kind() == DataType::String ? in_Value.AsString() : in_Value.AsCharArray().chars;
    if (in_Storage.kind != ColumnKind::text_blob && Characters(text) > static_cast<size_t>(in_Storage.length)) {
        return Refuse(out_Problem, "a text of " + std::to_string(Characters(text)) + " characters does not fit " +
                                       DeclarationText(in_Storage));
    }
    if (in_Storage.charSet != DB::cs_octets && text.find(u'\0') != Platform::String::npos) {
        return Refuse(out_Problem, "the text holds U+0000, which no text column but OCTETS keeps");
    }
    io_Text.clear();
    if (!DB::AppendInCharSet(in_Storage.charSet, text, io_Text)) {
        const CharacterSet* set = CharacterSetOf(in_Storage.charSet);
        return Refuse(out_Problem, "the text holds a character that " + DeclarationText(in_Storage) + " cannot keep" +
                                       (set != nullptr && !set->unicode
                                            ? " (a Unicode column, VARCHAR(N) CHARACTER SET UTF8, keeps every one)"
                                            : ""));
    }
    out_Parameter = DB::GText(io_Text);
    return true;
}

bool BindBoolean(const Value& in_Value, const ColumnType& in_Storage, DB::GParameter& out_Parameter, std::string&,
                 std::string& out_Problem) {
    if (in_Value.Kind() != DataType::Boolean) {
        return Mismatch(in_Value, in_Storage, out_Problem);
    }
    // The server reads these two words into a BOOLEAN exactly.
    out_Parameter = DB::GText(in_Value.AsBoolean() ? "TRUE" : "FALSE");
    return true;
}

// One binder per kind, in the order of ColumnKind; a string-table column's
// storage is an INTEGER, a host's Decimal column's a double.
constexpr std::array<Binder, kColumnKindCount> kBinders = {
    BindSmallint,  BindInteger32, BindBigint, BindFloat, BindDouble,  BindDate,      BindTime,
    BindTimestamp, BindText,      BindText,   BindText,  BindBoolean, BindInteger32, BindDouble,
};

// Text of a set whose bytes are the characters below U+0100, which a data
// table keeps as those bytes: they go as they are.
bool TakesLatin1Bytes(const ColumnType& in_Storage) {
    return in_Storage.charSet == DB::cs_none || in_Storage.charSet == DB::cs_iso8859_1 ||
           in_Storage.charSet == DB::cs_octets;
}

}  // namespace

std::optional<DB::GParameter> BindValue(const Value& in_Value, const ColumnType& in_Storage, std::string& io_Text,
                                        std::string& out_Problem) {
    if (in_Value.IsNull()) {
        return DB::GParameter(DB::GNull{});
    }
    DB::GParameter parameter = DB::GNull{};
    if (!kBinders[static_cast<size_t>(in_Storage.kind)](in_Value, in_Storage, parameter, io_Text, out_Problem)) {
        return std::nullopt;
    }
    return parameter;
}

RowBinding::RowBinding(const Platform::DataTable& in_Table, std::span<const DB::GParameterDescription> in_Parameters) {
    for (size_t i = 0; i < in_Parameters.size(); ++i) {
        Column column;
        if (static_cast<int>(i) < in_Table.Columns().Count()) {
            column.name = Platform::ToUtf8(in_Table.Columns()[static_cast<int>(i)].ColumnName());
        }
        column.storage = ParameterColumnType(in_Parameters[i]);
        m_Columns.push_back(std::move(column));
    }
}

bool RowBinding::Bind(const Platform::DataRow& in_Row, DB::GParameter* out_Parameters, std::string* io_Texts) {
    for (size_t i = 0; i < m_Columns.size(); ++i) {
        const Column& column = m_Columns[i];
        const int index = static_cast<int>(i);
        if (!column.storage) {
            m_Problem = "column " + column.name + ": its type has no binding in this library";
            return false;
        }
        const ColumnType& storage = *column.storage;
        // 8-bit text that the row keeps as its bytes goes as those bytes,
        // without a String made for it.
        if (TakesLatin1Bytes(storage)) {
            if (const auto bytes = in_Row.Latin1Text(index)) {
                if (storage.kind != ColumnKind::text_blob && bytes->size() > static_cast<size_t>(storage.length)) {
                    m_Problem = "column " + column.name + ": a text of " + std::to_string(bytes->size()) +
                                " characters does not fit " + DeclarationText(storage);
                    return false;
                }
                if (storage.charSet != DB::cs_octets && bytes->find('\0') != std::string_view::npos) {
                    m_Problem =
                        "column " + column.name + ": the text holds U+0000, which no text column but OCTETS keeps";
                    return false;
                }
                out_Parameters[i] = DB::GText(*bytes);
                continue;
            }
        }
        std::string problem;
        auto parameter = BindValue(in_Row[index], storage, io_Texts[i], problem);
        if (!parameter) {
            m_Problem = "column " + column.name + ": " + problem;
            return false;
        }
        out_Parameters[i] = *parameter;
    }
    return true;
}

}  // namespace Orvane::Data
