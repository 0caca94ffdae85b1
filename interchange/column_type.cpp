#include "interchange/column_type.h"

#include "interchange/ascii_case.h"

#include <fmt/format.h>

#include <array>
#include <charconv>

namespace Orvane::Interchange {

namespace {

struct KindName {
    ColumnKind kind;
    std::string_view name;
};

// Names without a length; the first name of a kind is the one shown.
constexpr std::array kPlainKinds{
    KindName{ColumnKind::Smallint, "SMALLINT"},
    KindName{ColumnKind::Integer, "INTEGER"},
    KindName{ColumnKind::Integer, "INT"},
    KindName{ColumnKind::Float, "FLOAT"},
    KindName{ColumnKind::Double, "DOUBLE PRECISION"},
    KindName{ColumnKind::Double, "DOUBLE"},
    KindName{ColumnKind::Decimal, "DECIMAL"},
    KindName{ColumnKind::Timestamp, "TIMESTAMP"},
    KindName{ColumnKind::StringTable, "STRING-TABLE"},
};

constexpr std::string_view kUnicodeSet = " CHARACTER SET UTF8";

// Reads "NAME(N)" with 1 <= N <= maxLength.
std::optional<int> LengthOf(std::string_view text, std::string_view name, int maxLength) {
    if (text.size() < name.size() + 3 || text.substr(0, name.size()) != name || text[name.size()] != '(' ||
        text.back() != ')') {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(name.size() + 1, text.size() - name.size() - 2);
    int length = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    if (error != std::errc() || end != digits.data() + digits.size() || length < 1 || length > maxLength) {
        return std::nullopt;
    }
    return length;
}

}  // namespace

std::optional<ColumnType> ParseColumnType(std::string_view text) {
    std::string upper = AsciiUpper(text);
    // The Unicode types as TypeText shows them read back as such.
    if (upper.size() > kUnicodeSet.size() && upper.ends_with(kUnicodeSet)) {
        upper.resize(upper.size() - kUnicodeSet.size());
        for (const auto& [name, kind] :
             {std::pair{"VARCHAR", ColumnKind::Varchar}, std::pair{"CHAR", ColumnKind::Char}}) {
            if (auto length = LengthOf(upper, name, kMaxUnicodeLength)) {
                return ColumnType{kind, *length, true};
            }
        }
        return std::nullopt;
    }
    for (const KindName& entry : kPlainKinds) {
        if (upper == entry.name) {
            return ColumnType{entry.kind, 0};
        }
    }
    for (std::string_view name : {"UVARCHAR", "UTEXT"}) {
        if (auto length = LengthOf(upper, name, kMaxUnicodeLength)) {
            return ColumnType{ColumnKind::Varchar, *length, true};
        }
    }
    if (auto length = LengthOf(upper, "UCHAR", kMaxUnicodeLength)) {
        return ColumnType{ColumnKind::Char, *length, true};
    }
    if (auto length = LengthOf(upper, "VARCHAR", kMaxVarcharLength)) {
        return ColumnType{ColumnKind::Varchar, *length};
    }
    if (auto length = LengthOf(upper, "CHAR", kMaxCharLength)) {
        return ColumnType{ColumnKind::Char, *length};
    }
    return std::nullopt;
}

std::string TypeText(ColumnType type) {
    switch (type.kind) {
        case ColumnKind::Char: return fmt::format("CHAR({}){}", type.length, type.unicode ? kUnicodeSet : "");
        case ColumnKind::Varchar: return fmt::format("VARCHAR({}){}", type.length, type.unicode ? kUnicodeSet : "");
        default:
            for (const KindName& entry : kPlainKinds) {
                if (entry.kind == type.kind) {
                    return std::string(entry.name);
                }
            }
    }
    return "UNKNOWN";
}

std::string AcceptedTypeWords() {
    return fmt::format(
        "char(N) (N up to {}), varchar(N) (N up to {}), uchar(N) and uvarchar(N) (Unicode text, N "
        "up to {}; utext(N) is uvarchar(N)), smallint, integer, float, double, decimal, timestamp, "
        "string-table",
        kMaxCharLength, kMaxVarcharLength, kMaxUnicodeLength);
}

}  // namespace Orvane::Interchange
