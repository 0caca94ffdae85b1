// The tool's and the studio's face of the table of column kinds
// (authoring/column_kinds.h): how a type is spelled on the command line and
// shown, the type of a loaded column, and the data column through which a
// save creates a column of a type.
#pragma once

#include "authoring/column_kinds.h"

#include <orvane/platform/data_column.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Interchange {

using Orvane::Data::ColumnKind;
using Orvane::Data::ColumnType;

// The longest CHAR and VARCHAR the database accepts, in characters of its
// 8-bit text.
inline constexpr int kMaxCharLength = 32767;
inline constexpr int kMaxVarcharLength = 32765;
// The longest Unicode CHAR and VARCHAR: four bytes a character within the
// same byte limits.
inline constexpr int kMaxUnicodeLength = 8191;

// The type of a host's Decimal column, which names no declaration of its
// own: a save keeps it as the double that holds each value exactly
// (DECIMAL(18,0) in dialect 1, DOUBLE PRECISION in dialect 3). The tool
// calls it "decimal".
ColumnType DecimalType();
bool IsDecimalType(const ColumnType& type);

// Reads a type as written on the command line, in any letter case: the
// tool's words "char(N)", "varchar(N)", "uchar(N)" and "uvarchar(N)" (or
// "utext(N)") for Unicode text, "text" and "utext" for text without a
// length, "smallint", "integer" (or "int"), "bigint", "float", "double" (or
// "double precision"), "decimal", "numeric(P,S)" and "decimal(P,S)" (P of
// 10 to 18, or S of 0), "date", "time", "timestamp", "boolean",
// "string-table"; and every declaration in SQL words that a save writes,
// as TypeText shows them ("VARCHAR(10) CHARACTER SET WIN1252"). Nothing for
// anything else, lengths out of range included.
std::optional<ColumnType> ParseColumnType(std::string_view text);

// The type as the tool shows it: "VARCHAR(40)", "INTEGER", "STRING-TABLE",
// "DECIMAL", "VARCHAR(40) CHARACTER SET UTF8", "NUMERIC(18,2)".
std::string TypeText(const ColumnType& type);

// The list of accepted type words, for help and error texts.
std::string AcceptedTypeWords();

// A type of every kind, for a choice of a column's type: each kind once, a
// text kind also as Unicode text, a 64-bit integer also as NUMERIC(18,2).
std::vector<ColumnType> OfferedTypes();

// The type of a data column, as a save into a database of either dialect
// declares it; nothing for a column whose values no save writes (Object).
std::optional<ColumnType> ColumnTypeOf(const Orvane::Platform::DataColumn& column);

// The data column through which a save creates a column of `type`: the
// value type of its kind, its length and set, its declaration.
Orvane::Platform::DataColumn MakeColumn(const std::string& name, const ColumnType& type);

// The type under which a loaded column is stored, in SQL words as TypeText
// writes it, "INTEGER (string table)" for a string-table column, and the
// catalog's own words for a column whose values are not read.
std::string StoredTypeText(const Orvane::Platform::DataColumn& column);

// What a save of the loaded column into its own database declares, in SQL
// words as the catalog declares types ("VARCHAR(40) CHARACTER SET NONE"),
// "INTEGER (string table)" for a string-table column, or "refused: " and
// why no save writes it.
std::string SavedTypeText(const Orvane::Platform::DataColumn& column);

}  // namespace Orvane::Interchange
