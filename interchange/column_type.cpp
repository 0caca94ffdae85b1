// The tool's spelling of column types, read through the table of column kinds.
#include "interchange/column_type.h"

#include "interchange/ascii_case.h"

#include <orvane/platform/string.h>

#include <fmt/format.h>

#include <array>
#include <charconv>

namespace Orvane::Interchange {

namespace {

namespace Data = Orvane::Data;

// Firebird's id of the UTF8 character set, which the Unicode words give.
constexpr int kUtf8 = 4;

// The tool's own words for a type without a length; the rest are SQL words
// that the table of kinds reads.
struct Word {
    std::string_view word;
    ColumnType type;
};

const std::array kWords{
    Word{"INT", ColumnType{ColumnKind::integer}},
    Word{"DOUBLE", ColumnType{ColumnKind::double_precision}},
    Word{"DECIMAL", ColumnType{ColumnKind::decimal}},
    Word{"TEXT", ColumnType{ColumnKind::text_blob}},
    Word{"UTEXT", ColumnType{ColumnKind::text_blob, 0, 0, 0, Data::NumericSpelling::plain, kUtf8}},
    Word{"STRING-TABLE", ColumnType{ColumnKind::string_table}},
};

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

ColumnType DecimalType() { return ColumnType{ColumnKind::decimal}; }

bool IsDecimalType(const ColumnType& type) { return type.kind == ColumnKind::decimal; }

std::optional<ColumnType> ParseColumnType(std::string_view text) {
    const std::string upper = AsciiUpper(text);
    for (const Word& entry : kWords) {
        if (upper == entry.word) {
            return entry.type;
        }
    }
    for (const auto& [name, kind] :
         {std::pair{"UVARCHAR", ColumnKind::varying_text}, std::pair{"UTEXT", ColumnKind::varying_text},
          std::pair{"UCHAR", ColumnKind::fixed_text}}) {
        if (auto length = LengthOf(upper, name, kMaxUnicodeLength)) {
            ColumnType type{kind, *length};
            type.charSet = kUtf8;
            return type;
        }
    }
    // SQL words, as a database of dialect 3 reads them: NUMERIC(18,2) holds
    // Decimal values (a save into dialect 1 keeps them as doubles).
    auto type = Data::ParseDeclaration(Platform::FromUtf8(std::string(text)), 3);
    if (!type) {
        return std::nullopt;
    }
    // A NUMERIC or DECIMAL of up to 9 digits loads as an integer: one with
    // places after the point could not load what it keeps.
    if ((type->kind == ColumnKind::smallint || type->kind == ColumnKind::integer) && type->scale != 0) {
        return std::nullopt;
    }
    return type;
}

std::string TypeText(const ColumnType& type) {
    switch (type.kind) {
        case ColumnKind::string_table: return "STRING-TABLE";
        case ColumnKind::decimal: return "DECIMAL";
        default: return Platform::ToUtf8(Data::SavedDeclaration(type));
    }
}

std::string AcceptedTypeWords() {
    return fmt::format(
        "char(N) (N up to {}), varchar(N) (N up to {}), uchar(N) and uvarchar(N) (Unicode text, N "
        "up to {}; utext(N) is uvarchar(N)), text and utext (text of any length), smallint, integer, "
        "bigint, float, double, decimal, numeric(P,S) (P from 10 to 18), date, time, timestamp, boolean, "
        "string-table, or a type in SQL words such as \"varchar(10) character set win1252\"",
        kMaxCharLength, kMaxVarcharLength, kMaxUnicodeLength);
}

std::vector<ColumnType> OfferedTypes() {
    std::vector<ColumnType> types;
    for (const Data::KindRow& row : Data::KindRows()) {
        ColumnType type{row.kind};
        switch (row.kind) {
            case ColumnKind::varying_text: type.length = 40; break;
            case ColumnKind::fixed_text: type.length = 10; break;
            default: break;
        }
        types.push_back(type);
        if (type.kind == ColumnKind::varying_text || type.kind == ColumnKind::fixed_text ||
            type.kind == ColumnKind::text_blob) {
            type.charSet = kUtf8;
            types.push_back(type);
        }
        if (type.kind == ColumnKind::bigint) {
            type.spelling = Data::NumericSpelling::numeric;
            type.precision = 18;
            type.scale = 2;
            types.push_back(type);
        }
    }
    return types;
}

std::optional<ColumnType> ColumnTypeOf(const Platform::DataColumn& column) {
    if (column.DataType() == Platform::DataType::Decimal && column.DeclaredType().empty()) {
        return DecimalType();
    }
    // The declaration is read in the dialect that keeps it as it stands
    // (NUMERIC(15,2) is a double of dialect 1, DATE a day of dialect 3);
    // otherwise as a save into either would declare the column.
    std::string refusal;
    std::optional<ColumnType> fallback;
    for (const int dialect : {3, 1}) {
        if (auto type = Data::SaveColumnType(column, dialect, refusal)) {
            if (Data::Declaration(*type) == column.DeclaredType()) {
                return type;
            }
            fallback = fallback ? fallback : type;
        }
    }
    return fallback;
}

Platform::DataColumn MakeColumn(const std::string& name, const ColumnType& type) {
    return Data::ColumnOf(Platform::FromUtf8(name), type);
}

std::string StoredTypeText(const Platform::DataColumn& column) {
    const auto type = ColumnTypeOf(column);
    if (!type) {
        return column.DeclaredType().empty() ? "other (not loaded)" : Platform::ToUtf8(column.DeclaredType());
    }
    if (type->kind == ColumnKind::string_table) {
        return "INTEGER (string table)";
    }
    return TypeText(*type);
}

std::string SavedTypeText(const Platform::DataColumn& column) {
    if (const auto type = ColumnTypeOf(column)) {
        if (type->kind == ColumnKind::string_table) {
            return "INTEGER (string table)";
        }
        return IsDecimalType(*type) ? TypeText(*type) : Platform::ToUtf8(Data::Declaration(*type));
    }
    std::string refusal;
    Data::SaveColumnType(column, 3, refusal);
    return "refused: the column " + refusal;
}

}  // namespace Orvane::Interchange
