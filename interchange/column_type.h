#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Interchange {

// The column types an import can give a column, named as the database names
// them. A string-table column holds non-negative integers (keys of a string
// table); the database stores it as INTEGER and remembers it apart.
enum class ColumnKind { Char, Varchar, Smallint, Integer, Float, Double, Decimal, Timestamp, StringTable };

struct ColumnType {
    ColumnKind kind = ColumnKind::Varchar;
    int length = 0;  // characters, for Char and Varchar only
    // Char and Varchar only: Unicode text (the UTF8 character set) instead
    // of 8-bit (Latin-1) text.
    bool unicode = false;

    bool operator==(const ColumnType&) const = default;
};

// The longest CHAR and VARCHAR the database accepts, in characters of its
// 8-bit text.
inline constexpr int kMaxCharLength = 32767;
inline constexpr int kMaxVarcharLength = 32765;
// The longest Unicode CHAR and VARCHAR: four bytes a character within the
// same byte limits.
inline constexpr int kMaxUnicodeLength = 8191;

// Reads a type as written on the command line, in any case: "char(N)",
// "varchar(N)", "uchar(N)" and "uvarchar(N)" (or "utext(N)") for Unicode
// text (also as TypeText writes them, "varchar(N) character set utf8"), "smallint", "integer" (or "int"), "float",
// "double" (or "double precision"), "decimal", "timestamp", "string-table". Returns nothing for anything else,
// including lengths out of range.
std::optional<ColumnType> ParseColumnType(std::string_view text);

// The type as the tool shows it: "VARCHAR(40)", "INTEGER", "STRING-TABLE",
// "VARCHAR(40) CHARACTER SET UTF8".
std::string TypeText(ColumnType type);

// The list of accepted type words, for help and error texts.
std::string AcceptedTypeWords();

}  // namespace Orvane::Interchange
