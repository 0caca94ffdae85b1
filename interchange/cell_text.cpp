// The text face of each kind of column: reading a text as a value of the
// kind, exactly or not at all, and writing a value of the kind.
#include "interchange/cell_text.h"

#include "core/calendar.h"
#include "interchange/ascii_case.h"
#include "interchange/number_text.h"

#include <orvane/platform/date_time.h>
#include <orvane/platform/decimal.h>
#include <orvane/platform/string.h>

#include <fmt/format.h>
#include <utf8.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <limits>

namespace Orvane::Interchange {

namespace {

namespace Platform = Orvane::Platform;
using Platform::Value;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly `count` digits at `position`.
std::optional<int> Digits(std::string_view text, std::size_t position, std::size_t count) {
    if (position + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = position; i < position + count; ++i) {
        if (!IsDigit(text[i])) {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::string Declared(const ColumnType& type) { return TypeText(type); }

std::int64_t IntegerIn(std::string_view text, std::int64_t minimum, std::int64_t maximum, std::string_view what) {
    const auto value = ReadInteger(text, false);
    if (!value) {
        throw CellProblem(fmt::format("\"{}\" is not an integer", text));
    }
    if (*value < minimum || *value > maximum) {
        throw CellProblem(fmt::format("{} is outside the range of {} ({} to {})", text, what, minimum, maximum));
    }
    return *value;
}

// An integer of a scaled storage (NUMERIC(4,2) of another program, which
// this library reads as whole numbers): its stored integer is the value
// times ten to the scale.
template <typename T>
T ScaledIntegerIn(std::string_view text, const ColumnType& type) {
    std::int64_t most = std::numeric_limits<T>::max();
    for (int i = 0; i < type.scale; ++i) {
        most /= 10;
    }
    return static_cast<T>(IntegerIn(text, -most - (type.scale == 0 ? 1 : 0), most, Declared(type)));
}

// The exact decimal value of a number text, exponent and all ("1.5E-3" is
// 0.0015); refused when a Decimal cannot hold it.
Platform::Decimal ExactDecimal(std::string_view text) {
    if (!ReadNumber(text, false)) {
        throw CellProblem(fmt::format("\"{}\" is not a number", text));
    }
    std::string digits;
    long long exponent = 0;
    std::size_t i = 0;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') {
        negative = text[i++] == '-';
    }
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            continue;
        }
        digits += text[i];
        if (text.substr(0, i).find('.') != std::string_view::npos) {
            --exponent;
        }
    }
    if (i < text.size()) {
        long long written = 0;
        const std::string_view power = text.substr(i + 1);
        const auto [end, error] =
            std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(), written);
        if (error != std::errc() || end != power.data() + power.size()) {
            throw CellProblem(fmt::format("{} is outside the range of DECIMAL", text));
        }
        exponent += written;
    }
    // The digits without the zeros that lead them, as coefficient and scale.
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    digits = digits.substr(first);
    if (digits.empty()) {
        return Platform::Decimal(0);
    }
    std::string plain;
    if (exponent >= 0) {
        if (exponent > 40) {
            throw CellProblem(fmt::format("{} is outside the range of DECIMAL", text));
        }
        plain = digits + std::string(static_cast<std::size_t>(exponent), '0');
    } else {
        const auto places = static_cast<std::size_t>(-exponent);
        if (places > 60) {
            plain = "0." + std::string(60, '0');  // beyond any scale a Decimal has
        } else {
            plain = places >= digits.size()
                        ? "0." + std::string(places - digits.size(), '0') + digits
                        : digits.substr(0, digits.size() - places) + "." + digits.substr(digits.size() - places);
        }
    }
    const auto value = Platform::Decimal::Parse((negative ? "-" : "") + plain);
    if (!value) {
        const bool small = exponent < 0 && static_cast<long long>(digits.size()) + exponent <= 0;
        if (small) {
            throw CellProblem(fmt::format(
                "{} has more places after the point than a Decimal keeps ({}): it would be stored as {}", text,
                Platform::Decimal::MaxScale,
                Platform::ToUtf8(Platform::Decimal::FromDouble(ReadNumber(text, false)->value).ToString())));
        }
        throw CellProblem(fmt::format("{} is outside the range of DECIMAL (magnitudes below 7.9e28)", text));
    }
    return *value;
}

// A host's DECIMAL keeps the double that holds the value exactly: the
// value, if that double gives it back.
Platform::Decimal DecimalIn(std::string_view text) {
    const Platform::Decimal value = ExactDecimal(text);
    const double stored = value.ToDouble();
    const auto back = Platform::Decimal::FromDoubleExact(stored);
    if (!back || !(*back == value)) {
        throw CellProblem(
            fmt::format("{} has more digits than DECIMAL keeps (15 significant digits): it would be "
                        "stored as {}",
                        text, ShortestText(stored)));
    }
    return value;
}

// A NUMERIC(P,S) kept as a 64-bit integer: at most S digits after the
// point, within the integer's range.
Platform::Decimal ScaledDecimalIn(std::string_view text, const ColumnType& type) {
    const Platform::Decimal value = ExactDecimal(text);
    if (value.ScaledInt64(type.scale)) {
        return value;
    }
    const Platform::Decimal rounded = value.RoundedTo(type.scale);
    if (rounded.ScaledInt64(type.scale)) {
        throw CellProblem(fmt::format("{} has more digits after the point than {} keeps: it would be stored as {}",
                                      text, Declared(type), Platform::ToUtf8(rounded.ToString())));
    }
    throw CellProblem(fmt::format("{} is outside the range of {}", text, Declared(type)));
}

// FLOAT and DOUBLE PRECISION: every finite value of the type, as long as it
// prints as the number the text gives.
template <typename T>
T FloatingIn(std::string_view text, std::string_view what) {
    const auto read = ReadFloating<T>(text);
    if (!read) {
        if (IsNonFiniteWord(text)) {
            throw CellProblem(fmt::format("{} cannot be stored: a save takes finite numbers only", text));
        }
        throw CellProblem(fmt::format("\"{}\" is not a number", text));
    }
    switch (read->fit) {
        case FloatingFit::OutOfRange:
            throw CellProblem(fmt::format("{} is outside the range of {} (magnitudes {}, and 0)", text, what,
                                          FloatingRangeText<T>()));
        case FloatingFit::Rounded:
            throw CellProblem(fmt::format("{} has more significant digits than {} keeps: it would be stored as {}",
                                          text, what, ShortestText(read->value)));
        case FloatingFit::Kept: break;
    }
    return read->value;
}

// The characters of a text that a column of the type holds; the text in UTF-8.
Platform::String CheckedText(std::string_view text, const ColumnType& type) {
    if (!utf8::is_valid(text.begin(), text.end())) {
        throw CellProblem("the text is not valid UTF-8");
    }
    const int set = type.charSet;
    std::size_t count = 0;
    for (auto it = text.begin(); it != text.end();) {
        const char32_t code = utf8::unchecked::next(it);
        if (code == 0) {
            throw CellProblem("the text contains a NUL character, which the database cannot keep");
        }
        const bool unicode = type.Unicode();
        // Text of an 8-bit set: a character beyond Latin-1 is named here
        // (WIN1252's own are checked with the whole text below).
        const bool fits = unicode || code <= 0xFF || set == 53;
        if (!fits) {
            throw CellProblem(
                fmt::format("the character U+{:04X} cannot be stored: the column keeps {} "
                            "(uvarchar(N) or uchar(N) keep Unicode text)",
                            static_cast<std::uint32_t>(code), "8-bit (Latin-1) text"));
        }
        ++count;
    }
    if (type.kind != ColumnKind::text_blob && count > static_cast<std::size_t>(type.length)) {
        throw CellProblem(fmt::format("{} characters do not fit {}", count, Declared(type)));
    }
    const Platform::String value = Platform::FromUtf8(std::string(text));
    if (!Orvane::Data::CharacterSetKeeps(set, value)) {
        throw CellProblem(fmt::format("the text holds a character that {} cannot keep", Declared(type)));
    }
    return value;
}

Value DateIn(std::string_view text) {
    const auto timestamp = ReadTimestamp(text);
    if (!timestamp) {
        throw CellProblem(fmt::format("\"{}\" is not a date (YYYY-MM-DD)", text));
    }
    if (timestamp->hour != 0 || timestamp->minute != 0 || timestamp->second != 0 || timestamp->ticks != 0) {
        throw CellProblem(fmt::format("{} has a time of day, which DATE does not keep", text));
    }
    return Platform::DateTime(timestamp->year, timestamp->month, timestamp->day, 0, 0, 0);
}

Value TimeIn(std::string_view text) {
    bool finer = false;
    const auto time = ReadTimeOfDay(text, &finer);
    if (!time) {
        throw CellProblem(fmt::format("\"{}\" is not a time of day (HH:MM:SS, HH:MM:SS.ffff)", text));
    }
    if (finer) {
        throw CellProblem(fmt::format("{} has a fraction of a second finer than TIME keeps (a ten-thousandth)", text));
    }
    return Platform::DateTime::WithTicks(1, 1, 1, time->hour, time->minute, time->second, time->ticks);
}

Value TimestampIn(std::string_view text) {
    bool finer = false;
    const auto timestamp = ReadTimestamp(text, nullptr, &finer);
    if (!timestamp) {
        throw CellProblem(fmt::format(
            "\"{}\" is not a date and time (YYYY-MM-DD, YYYY-MM-DD HH:MM:SS or YYYY-MM-DD HH:MM:SS.ffff)", text));
    }
    if (finer) {
        throw CellProblem(
            fmt::format("{} has a fraction of a second finer than TIMESTAMP keeps (a ten-thousandth)", text));
    }
    return Platform::DateTime::WithTicks(timestamp->year, timestamp->month, timestamp->day, timestamp->hour,
                                         timestamp->minute, timestamp->second, timestamp->ticks);
}

// The fraction of a second after a point, to its last digit that is not 0.
std::string Fraction(int ticks) {
    if (ticks == 0) {
        return "";
    }
    int digits = 4;
    while (ticks % 10 == 0) {
        ticks /= 10;
        --digits;
    }
    return fmt::format(".{:0{}}", ticks, digits);
}

std::string DateText(const Platform::DateTime& value) {
    return fmt::format("{:04}-{:02}-{:02}", value.Year(), value.Month(), value.Day());
}

std::string TimeText(const Platform::DateTime& value) {
    return fmt::format("{:02}:{:02}:{:02}{}", value.Hour(), value.Minute(), value.Second(), Fraction(value.Ticks()));
}

// One kind's text face: its reader (the text is not empty) and its writer
// (the value is not null).
using Reader = Value (*)(std::string_view, const ColumnType&);
using Writer = GridCell (*)(const Value&, NumberStyle);

struct KindText {
    ColumnKind kind;
    Reader read;
    Writer write;
};

GridCell NumberCell(std::string text) { return GridCell{std::move(text), false, true}; }
GridCell TextCell(std::string text) { return GridCell{std::move(text)}; }

// What a writer does with a value of another kind than its own (a host's
// Object column, say): the platform's text.
GridCell PlatformText(const Value& value) { return TextCell(Platform::ToUtf8(value.ToString())); }

GridCell WriteInteger(const Value& value, NumberStyle) {
    switch (value.Kind()) {
        case Platform::DataType::Int16:
        case Platform::DataType::Int32:
        case Platform::DataType::UInt32:
        case Platform::DataType::Decimal: return NumberCell(Platform::ToUtf8(value.ToString()));
        default: return PlatformText(value);
    }
}

GridCell WriteFloating(const Value& value, NumberStyle style) {
    switch (value.Kind()) {
        case Platform::DataType::Single:
            return NumberCell(style == NumberStyle::Exact ? ShortestText(value.AsSingle())
                                                          : Platform::ToUtf8(value.ToString()));
        case Platform::DataType::Double:
            return NumberCell(style == NumberStyle::Exact ? ShortestText(value.AsDouble())
                                                          : Platform::ToUtf8(value.ToString()));
        default: return WriteInteger(value, style);
    }
}

GridCell WriteDate(const Value& value, NumberStyle) {
    return value.Kind() == Platform::DataType::DateTime ? TextCell(DateText(value.AsDateTime())) : PlatformText(value);
}

GridCell WriteTime(const Value& value, NumberStyle) {
    return value.Kind() == Platform::DataType::DateTime ? TextCell(TimeText(value.AsDateTime())) : PlatformText(value);
}

GridCell WriteTimestamp(const Value& value, NumberStyle) {
    if (value.Kind() != Platform::DataType::DateTime) {
        return PlatformText(value);
    }
    return TextCell(DateText(value.AsDateTime()) + " " + TimeText(value.AsDateTime()));
}

GridCell WriteText(const Value& value, NumberStyle) { return PlatformText(value); }

GridCell WriteBoolean(const Value& value, NumberStyle) {
    if (value.Kind() != Platform::DataType::Boolean) {
        return PlatformText(value);
    }
    GridCell cell{value.AsBoolean() ? "true" : "false"};
    cell.isBoolean = true;
    return cell;
}

Value ReadSmallint(std::string_view text, const ColumnType& type) { return ScaledIntegerIn<std::int16_t>(text, type); }
Value ReadInteger32(std::string_view text, const ColumnType& type) { return ScaledIntegerIn<std::int32_t>(text, type); }
Value ReadBigint(std::string_view text, const ColumnType& type) { return ScaledDecimalIn(text, type); }
Value ReadFloat(std::string_view text, const ColumnType&) { return FloatingIn<float>(text, "FLOAT"); }
Value ReadDouble(std::string_view text, const ColumnType&) { return FloatingIn<double>(text, "DOUBLE PRECISION"); }
Value ReadDate(std::string_view text, const ColumnType&) { return DateIn(text); }
Value ReadTime(std::string_view text, const ColumnType&) { return TimeIn(text); }
Value ReadTimestampValue(std::string_view text, const ColumnType&) { return TimestampIn(text); }
Value ReadFixedText(std::string_view text, const ColumnType& type) {
    return Platform::CharArray{CheckedText(text, type)};
}
Value ReadVaryingText(std::string_view text, const ColumnType& type) { return CheckedText(text, type); }
Value ReadBooleanValue(std::string_view text, const ColumnType&) {
    const auto value = ReadBoolean(text);
    if (!value) {
        throw CellProblem(fmt::format("\"{}\" is not a boolean (true or false)", text));
    }
    return *value;
}
Value ReadStringTable(std::string_view text, const ColumnType&) {
    // Kept as an INTEGER, so only its non-negative range is usable.
    return static_cast<std::uint32_t>(
        IntegerIn(text, 0, std::numeric_limits<std::int32_t>::max(), "a string-table column"));
}
Value ReadDecimal(std::string_view text, const ColumnType&) { return DecimalIn(text); }

// One row per kind, in the order of ColumnKind.
constexpr std::array<KindText, Orvane::Data::kColumnKindCount> kKindTexts{{
    {ColumnKind::smallint, ReadSmallint, WriteInteger},
    {ColumnKind::integer, ReadInteger32, WriteInteger},
    {ColumnKind::bigint, ReadBigint, WriteInteger},
    {ColumnKind::floating, ReadFloat, WriteFloating},
    {ColumnKind::double_precision, ReadDouble, WriteFloating},
    {ColumnKind::date, ReadDate, WriteDate},
    {ColumnKind::time, ReadTime, WriteTime},
    {ColumnKind::timestamp, ReadTimestampValue, WriteTimestamp},
    {ColumnKind::fixed_text, ReadFixedText, WriteText},
    {ColumnKind::varying_text, ReadVaryingText, WriteText},
    {ColumnKind::text_blob, ReadVaryingText, WriteText},
    {ColumnKind::boolean, ReadBooleanValue, WriteBoolean},
    {ColumnKind::string_table, ReadStringTable, WriteInteger},
    {ColumnKind::decimal, ReadDecimal, WriteInteger},
}};

static_assert(Orvane::Data::OneRowPerKind(kKindTexts), "one text face per kind, in the order of ColumnKind");

const KindText& TextOf(const ColumnType& type) { return kKindTexts[static_cast<std::size_t>(type.kind)]; }

bool IsTextKind(ColumnKind kind) {
    return kind == ColumnKind::fixed_text || kind == ColumnKind::varying_text || kind == ColumnKind::text_blob;
}

// A fraction of a second after position `start`: its first four digits as
// ten-thousandths, and whether a later digit is not 0.
std::optional<int> FractionAt(std::string_view text, std::size_t start, bool* nonzero, bool* finer) {
    if (start >= text.size()) {
        return std::nullopt;
    }
    int ticks = 0;
    for (std::size_t k = start; k < text.size(); ++k) {
        if (!IsDigit(text[k])) {
            return std::nullopt;
        }
        const std::size_t place = k - start;
        if (place < 4) {
            ticks = ticks * 10 + (text[k] - '0');
        } else if (text[k] != '0' && finer != nullptr) {
            *finer = true;
        }
        if (text[k] != '0' && nonzero != nullptr) {
            *nonzero = true;
        }
    }
    for (std::size_t place = text.size() - start; place < 4; ++place) {
        ticks *= 10;
    }
    return ticks;
}

// "HH:MM" or "HH:MM:SS[.f...]" at `start`, to the end of the text.
bool ReadClock(std::string_view text, std::size_t start, Timestamp& io_Result, bool* nonzero, bool* finer) {
    const auto hour = Digits(text, start, 2);
    const auto minute = Digits(text, start + 3, 2);
    if (!hour || !minute || text.size() < start + 5 || text[start + 2] != ':') {
        return false;
    }
    io_Result.hour = *hour, io_Result.minute = *minute;
    std::size_t end = start + 5;
    if (text.size() > end) {
        const auto second = Digits(text, end + 1, 2);
        if (text[end] != ':' || !second) {
            return false;
        }
        io_Result.second = *second;
        end += 3;
        if (text.size() > end) {
            const auto ticks = text[end] == '.' ? FractionAt(text, end + 1, nonzero, finer) : std::nullopt;
            if (!ticks) {
                return false;
            }
            io_Result.ticks = *ticks;
            end = text.size();
        }
    }
    return end == text.size() && io_Result.hour <= 23 && io_Result.minute <= 59 && io_Result.second <= 59;
}

}  // namespace

std::optional<std::int64_t> ReadInteger(std::string_view text, bool canonical) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '-' || (!canonical && digits.front() == '+'))) {
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.size() > 18) {
        // Eighteen digits always fit a 64-bit integer; longer texts are
        // outside every integer column anyway.
        return std::nullopt;
    }
    for (char c : digits) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
    }
    if (canonical && digits.size() > 1 && digits.front() == '0') {
        return std::nullopt;
    }
    std::int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (text.front() == '-') {
        if (canonical && value == 0) {
            return std::nullopt;
        }
        value = -value;
    }
    return value;
}

std::optional<Number> ReadNumber(std::string_view text, bool canonical) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || (!canonical && text[i] == '+'))) {
        ++i;
    }
    const std::size_t integerStart = i;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    const std::size_t integerDigits = i - integerStart;
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t fractionStart = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        fractionDigits = i - fractionStart;
    }
    if (integerDigits + fractionDigits == 0) {
        return std::nullopt;
    }
    if (canonical && integerDigits > 1 && text[integerStart] == '0') {
        return std::nullopt;
    }
    const std::size_t mantissaEnd = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        if (i == exponentStart) {
            return std::nullopt;
        }
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    // Significant digits: from the first non-zero digit to the last one.
    int digits = 0;
    int pendingZeros = 0;
    bool started = false;
    for (std::size_t k = integerStart; k < mantissaEnd; ++k) {
        const char c = text[k];
        if (!IsDigit(c)) {
            continue;
        }
        if (c == '0') {
            pendingZeros += started ? 1 : 0;
            continue;
        }
        digits += pendingZeros + 1;
        pendingZeros = 0;
        started = true;
    }
    // Read in the C locale whatever the process's locale says, since the
    // text has "." as its decimal point; beyond the range of a double it
    // gives an infinity, or 0 or a subnormal value for a text close to 0.
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    return Number{::strtod_l(std::string(text).c_str(), nullptr, c), digits};
}

std::optional<Timestamp> ReadTimestamp(std::string_view text, bool* fraction, bool* finer) {
    if (fraction != nullptr) {
        *fraction = false;
    }
    if (finer != nullptr) {
        *finer = false;
    }
    Timestamp result;
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    if (!year || !month || !day || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    result.year = *year, result.month = *month, result.day = *day;
    if (result.year < 1 || !Orvane::Vendra::Calendar::IsDate(result.year, result.month, result.day)) {
        return std::nullopt;
    }
    if (text.size() == 10) {
        return result;
    }
    if ((text[10] != ' ' && text[10] != 'T') || !ReadClock(text, 11, result, fraction, finer)) {
        return std::nullopt;
    }
    return result;
}

std::optional<Timestamp> ReadTimeOfDay(std::string_view text, bool* finer) {
    if (finer != nullptr) {
        *finer = false;
    }
    Timestamp result;
    if (!ReadClock(text, 0, result, nullptr, finer)) {
        return std::nullopt;
    }
    return result;
}

std::optional<bool> ReadBoolean(std::string_view text) {
    const std::string upper = AsciiUpper(text);
    if (upper == "TRUE") {
        return true;
    }
    if (upper == "FALSE") {
        return false;
    }
    return std::nullopt;
}

Value ReadCell(std::string_view text, bool null, const ColumnType& type) {
    if (null || (text.empty() && !IsTextKind(type.kind))) {
        return Platform::DBNull{};
    }
    if (text.empty()) {
        return type.kind == ColumnKind::fixed_text ? Value(Platform::CharArray{}) : Value(Platform::String());
    }
    return TextOf(type).read(text, type);
}

GridCell WriteCell(const Value& value, const ColumnType& type, NumberStyle style) {
    if (value.IsNull()) {
        GridCell cell;
        cell.isNull = true;
        return cell;
    }
    return TextOf(type).write(value, style);
}

}  // namespace Orvane::Interchange
