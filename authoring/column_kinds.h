// The one table of column kinds: what the library knows of a column type,
// one row a kind, which every layer asks instead of switching on types of
// its own. A row says how the catalog describes the kind (its storage type
// code), the result cell its values become, the platform type a load gives
// them and the ones a save writes into it, how a save declares it (its SQL
// words and what they take), the SQL type a statement describes for it and
// how a save binds a value to it (row_binding.h), and the dialects of the
// databases that have it. The tool's and the studio's faces of a kind are
// rows keyed by the same kind in interchange/kind_text.h and
// interchange/kind_editing.h. A new kind is one row here, one there, and a
// case of tests/authoring/column_kinds_test.cpp.
#pragma once

// An internal header (not installed); ORVANE_AUTHORING_EXPORT marks what the library's own
// tests, tool and studio reach in a shared build.
#include <orvane/authoring/export.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "db/gparameter.h"
#include "db/gtable.h"
#include <orvane/platform/data_column.h>
#include <orvane/platform/data_type.h>
#include <orvane/platform/string.h>

namespace Orvane::Data {

// The kinds of column the library reads and writes, one a storage type.
enum class ColumnKind : std::uint8_t {
    smallint,          // a 16-bit integer: SMALLINT, NUMERIC and DECIMAL of up to 4 digits
    integer,           // a 32-bit integer: INTEGER, NUMERIC and DECIMAL of 5 to 9 digits
    bigint,            // a 64-bit integer: BIGINT, dialect 3's NUMERIC and DECIMAL of 10 to 18 digits
    floating,          // FLOAT
    double_precision,  // DOUBLE PRECISION, dialect 1's NUMERIC and DECIMAL of 10 to 18 digits
    date,              // DATE of dialect 3
    time,              // TIME of dialect 3
    timestamp,         // TIMESTAMP (dialect 1's DATE)
    fixed_text,        // CHAR(n)
    varying_text,      // VARCHAR(n)
    text_blob,         // BLOB SUB_TYPE TEXT: text without a length
    boolean,           // BOOLEAN
    string_table,      // INTEGER that the bookkeeping table records: the keys of a string table
    // A host's Decimal column, which names no declaration of its own: a save
    // keeps it as the double that holds each value exactly (DECIMAL(18,0)
    // in dialect 1, DOUBLE PRECISION in dialect 3), and it loads back as
    // DOUBLE PRECISION. No catalog describes it.
    decimal,
};
inline constexpr std::size_t kColumnKindCount = 14;

// How an exact numeric is spelled.
enum class NumericSpelling : std::uint8_t { plain, numeric, decimal };

// The SQL dialects of the databases that have a kind, as bits.
enum DialectBits : std::uint8_t { kDialect1 = 1, kDialect3 = 2, kBothDialects = 3 };

// One column's type: its kind and what its declaration adds to it.
struct ColumnType {
    ColumnKind kind = ColumnKind::varying_text;
    int length = 0;     // CHAR and VARCHAR: characters
    int precision = 0;  // NUMERIC and DECIMAL: digits; 0 where the catalog records none
    int scale = 0;      // digits after the point (0 to precision)
    NumericSpelling spelling = NumericSpelling::plain;
    int charSet = 0;  // the text kinds: Firebird's id of the character set (0 NONE)

    bool operator==(const ColumnType&) const = default;
    // Text of a Unicode set (UTF8, UNICODE_FSS), which a platform column of
    // Unicode text keeps.
    ORVANE_AUTHORING_EXPORT bool Unicode() const;
};

// What a declaration of a kind takes besides its words.
enum class KindParameters : std::uint8_t { none, length, exact_numeric };

// One row of the table.
struct KindRow {
    ColumnKind kind;
    std::u16string_view words;  // "SMALLINT", "CHAR", "BLOB SUB_TYPE TEXT"
    KindParameters parameters;  // what the declaration adds
    std::int16_t fieldType;     // RDB$FIELDS.RDB$FIELD_TYPE of its storage
    short parameterType;        // the SQL type a statement describes for it, without the nullable bit
    DB::EDataType cell;         // the result cell of its values (text of a set other than the 8-bit ones: dt_utf8)
    Platform::DataType type;    // the platform type a load gives it
    std::uint16_t saves;        // the platform types a save writes into it (bit 1 << DataType)
    std::uint8_t dialects;      // DialectBits
};

// Whether a table of rows keyed by kind (this one, or a face of another
// layer) holds one row per kind, in the order of ColumnKind: each table
// checks itself at compile time, so that a kind added here without its
// row there does not build.
template <typename Row, std::size_t Count>
constexpr bool OneRowPerKind(const std::array<Row, Count>& in_Rows) {
    if (Count != kColumnKindCount) {
        return false;
    }
    for (std::size_t i = 0; i < Count; ++i) {
        if (static_cast<std::size_t>(in_Rows[i].kind) != i) {
            return false;
        }
    }
    return true;
}

// Every row, in the order of ColumnKind.
ORVANE_AUTHORING_EXPORT std::span<const KindRow> KindRows();
ORVANE_AUTHORING_EXPORT const KindRow& RowOf(ColumnKind in_Kind);

// A character set of text columns.
struct CharacterSet {
    int id;  // Firebird's id
    std::u16string_view name;
    int bytesPerCharacter;  // the most one character takes
    bool unicode;           // every character of Unicode (UTF8, UNICODE_FSS)
};
// The sets the library reads and writes; nothing for any other.
ORVANE_AUTHORING_EXPORT const CharacterSet* CharacterSetOf(int in_Id);
ORVANE_AUTHORING_EXPORT const CharacterSet* CharacterSetNamed(std::u16string_view in_Name);

// Whether a text column of the set keeps every character of the text
// (U+0000 aside, which only the text's own rules decide).
ORVANE_AUTHORING_EXPORT bool CharacterSetKeeps(int in_CharSet, std::u16string_view in_Text);

// What RDB$FIELDS records of a column's storage.
struct CatalogField {
    std::int16_t fieldType = 0;
    std::int16_t subType = 0;
    std::int16_t scale = 0;
    std::int16_t precision = 0;
    std::int16_t length = 0;           // bytes
    std::int16_t characterLength = 0;  // characters, 0 when the catalog gives none
    std::int16_t charSet = 0;
    bool array = false;
};

// The type of a column that the catalog describes so, a string-table
// column when the bookkeeping table records it; nothing for a column whose
// values the library does not read (a binary BLOB, an array, text of a set
// it does not read, a storage type without a row).
ORVANE_AUTHORING_EXPORT std::optional<ColumnType> CatalogColumnType(const CatalogField& in_Field, bool in_StringTable);

// The type in SQL words as a catalog declares it: "NUMERIC(9,2)",
// "VARCHAR(10) CHARACTER SET WIN1252", "VARCHAR(40) CHARACTER SET NONE",
// "INTEGER" for a string-table column.
ORVANE_AUTHORING_EXPORT Platform::String Declaration(const ColumnType& in_Type);
// The type as a save's column list declares it: the same, with text of the
// set NONE left to the database's default set, as the library's own tables
// have always been declared.
ORVANE_AUTHORING_EXPORT Platform::String SavedDeclaration(const ColumnType& in_Type);
// Reads a declaration in SQL words, in any letter case and with any blanks
// between its words ("numeric(9, 2)", "double  precision",
// "varchar(10) character set win1252", "BLOB SUB_TYPE 1"), as a database of
// the dialect keeps it: NUMERIC(15,2) is a 64-bit integer in dialect 3 and a
// double in dialect 1; DATE is dialect 1's TIMESTAMP. Dialect 0 reads every
// declaration that either dialect has (a save's record, which recovery
// checks). Nothing for anything else.
ORVANE_AUTHORING_EXPORT std::optional<ColumnType> ParseDeclaration(std::u16string_view in_Text, int in_Dialect);

// The result cell of the type's values: dt_text and dt_varchar for text of
// a set whose bytes are its characters, dt_utf8 for the other text, the
// row's cell otherwise.
ORVANE_AUTHORING_EXPORT DB::EDataType ResultCellOf(const ColumnType& in_Type);

// The data column a load gives a column of the type: its platform type,
// MaxLength (characters; negated for CHAR; unset for a text BLOB), Unicode
// and DeclaredType (none for a host's Decimal).
ORVANE_AUTHORING_EXPORT Platform::DataColumn ColumnOf(const Platform::String& in_Name, const ColumnType& in_Type);

// The type under which a save into a database of the dialect declares the
// column (see DataColumn::DeclaredType); nothing, and out_Refusal saying why
// in words that follow "column NAME ", when it cannot declare one that holds
// the column's values.
ORVANE_AUTHORING_EXPORT std::optional<ColumnType> SaveColumnType(const Platform::DataColumn& in_Column, int in_Dialect,
                                                                 std::string& out_Refusal);

// The storage of a statement's parameter as the server described it: its
// kind, scale and set; the precision the storage holds at most.
ORVANE_AUTHORING_EXPORT std::optional<ColumnType> ParameterColumnType(const DB::GParameterDescription& in_Parameter);

}  // namespace Orvane::Data
