// The table of column kinds and its faces for the catalog, the declaration
// and the described parameter of a statement.
#include "authoring/column_kinds.h"

#include <array>
#include <charconv>
#include <cstdlib>

#include <ibase.h>

#include "db/text_encoding.h"
#include <orvane/platform/string.h>

namespace Orvane::Data {

namespace {

constexpr std::uint16_t Bit(Platform::DataType in_Type) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(in_Type));
}

using Platform::DataType;

// The catalog's storage type codes (RDB$FIELDS.RDB$FIELD_TYPE).
constexpr std::int16_t kShort = 7, kLong = 8, kInt64 = 16, kFloat = 10, kDouble = 27, kDate = 12, kTime = 13,
                       kTimestamp = 35, kText = 14, kVarying = 37, kBlob = 261, kBoolean = 23;

constexpr std::array<KindRow, kColumnKindCount> kRows{{
    {ColumnKind::smallint, u"SMALLINT", KindParameters::exact_numeric, kShort, SQL_SHORT, DB::dt_int16, DataType::Int16,
     Bit(DataType::Int16), kBothDialects},
    {ColumnKind::integer, u"INTEGER", KindParameters::exact_numeric, kLong, SQL_LONG, DB::dt_int32, DataType::Int32,
     Bit(DataType::Int32), kBothDialects},
    {ColumnKind::bigint, u"BIGINT", KindParameters::exact_numeric, kInt64, SQL_INT64, DB::dt_int64, DataType::Decimal,
     Bit(DataType::Decimal), kDialect3},
    {ColumnKind::floating, u"FLOAT", KindParameters::none, kFloat, SQL_FLOAT, DB::dt_float, DataType::Single,
     Bit(DataType::Single), kBothDialects},
    // A Decimal column of a host is kept as a double (see SaveColumnType).
    {ColumnKind::double_precision, u"DOUBLE PRECISION", KindParameters::exact_numeric, kDouble, SQL_DOUBLE,
     DB::dt_double, DataType::Double, Bit(DataType::Double) | Bit(DataType::Decimal), kBothDialects},
    {ColumnKind::date, u"DATE", KindParameters::none, kDate, SQL_TYPE_DATE, DB::dt_datetime, DataType::DateTime,
     Bit(DataType::DateTime), kDialect3},
    {ColumnKind::time, u"TIME", KindParameters::none, kTime, SQL_TYPE_TIME, DB::dt_time, DataType::DateTime,
     Bit(DataType::DateTime), kDialect3},
    {ColumnKind::timestamp, u"TIMESTAMP", KindParameters::none, kTimestamp, SQL_TIMESTAMP, DB::dt_datetime,
     DataType::DateTime, Bit(DataType::DateTime), kBothDialects},
    {ColumnKind::fixed_text, u"CHAR", KindParameters::length, kText, SQL_TEXT, DB::dt_text, DataType::CharArray,
     Bit(DataType::CharArray), kBothDialects},
    {ColumnKind::varying_text, u"VARCHAR", KindParameters::length, kVarying, SQL_VARYING, DB::dt_varchar,
     DataType::String, Bit(DataType::String), kBothDialects},
    {ColumnKind::text_blob, u"BLOB SUB_TYPE TEXT", KindParameters::none, kBlob, SQL_BLOB, DB::dt_utf8, DataType::String,
     Bit(DataType::String), kBothDialects},
    {ColumnKind::boolean, u"BOOLEAN", KindParameters::none, kBoolean, SQL_BOOLEAN, DB::dt_boolean, DataType::Boolean,
     Bit(DataType::Boolean), kBothDialects},
    {ColumnKind::string_table, u"INTEGER", KindParameters::none, kLong, SQL_LONG, DB::dt_int32, DataType::UInt32,
     Bit(DataType::UInt32), kBothDialects},
    {ColumnKind::decimal, u"DECIMAL", KindParameters::none, 0, 0, DB::dt_double, DataType::Decimal,
     Bit(DataType::Decimal), kBothDialects},
}};

static_assert(OneRowPerKind(kRows), "one row per kind, in the order of ColumnKind");

constexpr CharacterSet kCharacterSets[] = {
    {DB::cs_none, u"NONE", 1, false},       {DB::cs_octets, u"OCTETS", 1, false},
    {DB::cs_ascii, u"ASCII", 1, false},     {DB::cs_unicode_fss, u"UNICODE_FSS", 3, true},
    {DB::cs_utf8, u"UTF8", 4, true},        {DB::cs_iso8859_1, u"ISO8859_1", 1, false},
    {DB::cs_win1252, u"WIN1252", 1, false},
};

bool IsText(ColumnKind in_Kind) {
    return in_Kind == ColumnKind::fixed_text || in_Kind == ColumnKind::varying_text || in_Kind == ColumnKind::text_blob;
}

// The most digits that the storage of an exact numeric holds; dialect 1's
// double keeps its digits to 15.
int StoragePrecision(ColumnKind in_Kind) {
    switch (in_Kind) {
        case ColumnKind::smallint: return 4;
        case ColumnKind::integer: return 9;
        case ColumnKind::bigint: return 18;
        default: return 15;
    }
}

// The longest text a column of the set holds: 32767 bytes for CHAR, 32765
// for VARCHAR, counted in the set's widest characters.
int MaxLength(ColumnKind in_Kind, const CharacterSet& in_Set) {
    return (in_Kind == ColumnKind::fixed_text ? 32767 : 32765) / in_Set.bytesPerCharacter;
}

Platform::String Number(int in_Value) { return Platform::ToString(in_Value); }

Platform::String DeclarationOf(const ColumnType& in_Type, bool in_SpellNone) {
    const KindRow& row = RowOf(in_Type.kind);
    Platform::String text;
    if (row.parameters == KindParameters::exact_numeric && in_Type.spelling != NumericSpelling::plain) {
        const int precision = in_Type.precision > 0 ? in_Type.precision : StoragePrecision(in_Type.kind);
        text = Platform::String(in_Type.spelling == NumericSpelling::decimal ? u"DECIMAL(" : u"NUMERIC(") +
               Number(precision) + u"," + Number(in_Type.scale) + u")";
    } else {
        text = Platform::String(row.words);
        if (row.parameters == KindParameters::length) {
            text += u"(" + Number(in_Type.length) + u")";
        }
    }
    if (IsText(in_Type.kind)) {
        const CharacterSet* set = CharacterSetOf(in_Type.charSet);
        if (set != nullptr && (in_SpellNone || set->id != DB::cs_none)) {
            text += u" CHARACTER SET " + Platform::String(set->name);
        }
    }
    return text;
}

// The text in the form ParseDeclaration compares: ASCII letters upper case,
// runs of blanks one blank, none next to "(", ")" and ",".
std::u16string Normalized(std::u16string_view in_Text) {
    std::u16string text;
    bool blank = false;
    for (char16_t c : in_Text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            blank = !text.empty();
            continue;
        }
        const bool punctuation = c == u'(' || c == u')' || c == u',';
        if (blank && !punctuation && text.back() != u'(' && text.back() != u',') {
            text.push_back(u' ');
        }
        blank = false;
        text.push_back(c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c);
    }
    return text;
}

// Reads a decimal count of 1 to 5 digits.
std::optional<int> Count(std::u16string_view in_Digits) {
    if (in_Digits.empty() || in_Digits.size() > 5) {
        return std::nullopt;
    }
    int value = 0;
    for (char16_t c : in_Digits) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "NAME(...)": what lies between the parentheses; nothing otherwise.
std::optional<std::u16string_view> Arguments(std::u16string_view in_Text, std::u16string_view in_Name) {
    if (!in_Text.starts_with(in_Name) || in_Text.size() < in_Name.size() + 2 || in_Text[in_Name.size()] != u'(' ||
        in_Text.back() != u')') {
        return std::nullopt;
    }
    return in_Text.substr(in_Name.size() + 1, in_Text.size() - in_Name.size() - 2);
}

bool InDialect(ColumnKind in_Kind, int in_Dialect) {
    const std::uint8_t dialects = RowOf(in_Kind).dialects;
    return in_Dialect == 0 || (in_Dialect == 1 && (dialects & kDialect1) != 0) ||
           (in_Dialect == 3 && (dialects & kDialect3) != 0);
}

// NUMERIC(p,s), DECIMAL(p,s), NUMERIC(p), DECIMAL(p): the storage that
// Firebird gives them (NUMERIC of up to 4 digits a 16-bit integer, DECIMAL
// at least a 32-bit one; above 9 digits a 64-bit integer, in dialect 1 a
// double).
std::optional<ColumnType> ExactNumeric(std::u16string_view in_Text, int in_Dialect) {
    for (const auto spelling : {NumericSpelling::numeric, NumericSpelling::decimal}) {
        const auto arguments = Arguments(in_Text, spelling == NumericSpelling::numeric ? u"NUMERIC" : u"DECIMAL");
        if (!arguments) {
            continue;
        }
        const size_t comma = arguments->find(u',');
        const auto precision = Count(arguments->substr(0, comma));
        const auto scale =
            comma == std::u16string_view::npos ? std::optional<int>(0) : Count(arguments->substr(comma + 1));
        if (!precision || !scale || *precision < 1 || *precision > 18 || *scale > *precision) {
            return std::nullopt;
        }
        ColumnType type;
        type.precision = *precision;
        type.scale = *scale;
        type.spelling = spelling;
        if (*precision <= 4 && spelling == NumericSpelling::numeric) {
            type.kind = ColumnKind::smallint;
        } else if (*precision <= 9) {
            type.kind = ColumnKind::integer;
        } else {
            type.kind = in_Dialect == 1 ? ColumnKind::double_precision : ColumnKind::bigint;
        }
        return type;
    }
    return std::nullopt;
}

// CHAR(n), VARCHAR(n) (CHARACTER(n), CHARACTER VARYING(n)), BLOB SUB_TYPE
// TEXT (SUB_TYPE 1), without their character set.
std::optional<ColumnType> Text(std::u16string_view in_Text) {
    if (in_Text == u"BLOB SUB_TYPE TEXT" || in_Text == u"BLOB SUB_TYPE 1") {
        return ColumnType{ColumnKind::text_blob};
    }
    for (const auto& [name, kind] :
         {std::pair{u"VARCHAR", ColumnKind::varying_text}, std::pair{u"CHARACTER VARYING", ColumnKind::varying_text},
          std::pair{u"CHAR", ColumnKind::fixed_text}, std::pair{u"CHARACTER", ColumnKind::fixed_text}}) {
        if (const auto arguments = Arguments(in_Text, name)) {
            const auto length = Count(*arguments);
            if (!length || *length < 1) {
                return std::nullopt;
            }
            ColumnType type{kind};
            type.length = *length;
            return type;
        }
    }
    return std::nullopt;
}

}  // namespace

bool ColumnType::Unicode() const {
    const CharacterSet* set = CharacterSetOf(charSet);
    return IsText(kind) && set != nullptr && set->unicode;
}

std::span<const KindRow> KindRows() { return kRows; }

const KindRow& RowOf(ColumnKind in_Kind) { return kRows[static_cast<std::size_t>(in_Kind)]; }

const CharacterSet* CharacterSetOf(int in_Id) {
    for (const CharacterSet& set : kCharacterSets) {
        if (set.id == in_Id) {
            return &set;
        }
    }
    return nullptr;
}

const CharacterSet* CharacterSetNamed(std::u16string_view in_Name) {
    for (const CharacterSet& set : kCharacterSets) {
        if (set.name == in_Name) {
            return &set;
        }
    }
    return nullptr;
}

bool CharacterSetKeeps(int in_CharSet, std::u16string_view in_Text) {
    std::string bytes;
    return DB::AppendInCharSet(in_CharSet, in_Text, bytes);
}

std::optional<ColumnType> CatalogColumnType(const CatalogField& in_Field, bool in_StringTable) {
    if (in_Field.array) {
        return std::nullopt;
    }
    for (const KindRow& row : kRows) {
        if (row.fieldType == 0 || row.fieldType != in_Field.fieldType ||
            (row.kind == ColumnKind::string_table) != in_StringTable) {
            continue;
        }
        ColumnType type{row.kind};
        if (row.parameters == KindParameters::exact_numeric) {
            // The sub type says NUMERIC (1) or DECIMAL (2); dialect 1 records
            // none for a scaled double, which both spellings declare alike.
            type.scale = -in_Field.scale;
            type.precision = in_Field.precision;
            type.spelling = in_Field.subType == 2                          ? NumericSpelling::decimal
                            : in_Field.subType == 1 || in_Field.scale != 0 ? NumericSpelling::numeric
                                                                           : NumericSpelling::plain;
            if (type.scale < 0) {
                return std::nullopt;
            }
            return type;
        }
        if (!IsText(row.kind)) {
            return type;
        }
        if (row.kind == ColumnKind::text_blob && in_Field.subType != 1) {
            return std::nullopt;  // a binary BLOB
        }
        type.charSet = in_Field.charSet;
        const CharacterSet* set = CharacterSetOf(type.charSet);
        if (set == nullptr) {
            return std::nullopt;
        }
        if (row.kind != ColumnKind::text_blob) {
            type.length =
                in_Field.characterLength != 0 ? in_Field.characterLength : in_Field.length / set->bytesPerCharacter;
        }
        return type;
    }
    // A string-table column that the catalog does not keep as an INTEGER is
    // read as the catalog describes it.
    if (in_StringTable) {
        return CatalogColumnType(in_Field, false);
    }
    return std::nullopt;
}

Platform::String Declaration(const ColumnType& in_Type) { return DeclarationOf(in_Type, true); }

Platform::String SavedDeclaration(const ColumnType& in_Type) { return DeclarationOf(in_Type, false); }

std::optional<ColumnType> ParseDeclaration(std::u16string_view in_Text, int in_Dialect) {
    std::u16string text = Normalized(in_Text);
    std::optional<ColumnType> type;
    // A text's character set follows its type.
    int charSet = DB::cs_none;
    const size_t set = text.find(u" CHARACTER SET ");
    if (set != std::u16string::npos) {
        const CharacterSet* named = CharacterSetNamed(std::u16string_view(text).substr(set + 15));
        if (named == nullptr) {
            return std::nullopt;
        }
        charSet = named->id;
        text.resize(set);
        type = Text(text);
        if (!type) {
            return std::nullopt;
        }
    } else if ((type = Text(text))) {
    } else if ((type = ExactNumeric(text, in_Dialect))) {
    } else if (text == u"INT") {
        type = ColumnType{ColumnKind::integer};
    } else if (text == u"DATE" && in_Dialect == 1) {
        type = ColumnType{ColumnKind::timestamp};  // dialect 1's DATE
    } else {
        for (const KindRow& row : kRows) {
            if (row.parameters != KindParameters::length && row.kind != ColumnKind::string_table &&
                row.kind != ColumnKind::text_blob && row.fieldType != 0 && text == row.words) {
                type = ColumnType{row.kind};
                break;
            }
        }
    }
    if (!type || !InDialect(type->kind, in_Dialect)) {
        return std::nullopt;
    }
    if (IsText(type->kind)) {
        type->charSet = charSet;
        if (type->kind != ColumnKind::text_blob && type->length > MaxLength(type->kind, *CharacterSetOf(charSet))) {
            return std::nullopt;
        }
    }
    return type;
}

DB::EDataType ResultCellOf(const ColumnType& in_Type) {
    const KindRow& row = RowOf(in_Type.kind);
    if (IsText(in_Type.kind) && (in_Type.kind == ColumnKind::text_blob || !DB::IsLatin1CharSet(in_Type.charSet))) {
        return DB::dt_utf8;
    }
    // Scaled 16-bit and 32-bit integers come as doubles.
    if ((in_Type.kind == ColumnKind::smallint || in_Type.kind == ColumnKind::integer) && in_Type.scale != 0) {
        return DB::dt_decimal;
    }
    return row.cell;
}

Platform::DataColumn ColumnOf(const Platform::String& in_Name, const ColumnType& in_Type) {
    Platform::DataColumn column(in_Name, RowOf(in_Type.kind).type);
    if (in_Type.kind == ColumnKind::varying_text) {
        column.SetMaxLength(in_Type.length);
    } else if (in_Type.kind == ColumnKind::fixed_text) {
        column.SetMaxLength(-in_Type.length);
    }
    column.SetUnicode(in_Type.Unicode());
    if (RowOf(in_Type.kind).fieldType != 0) {
        column.SetDeclaredType(Declaration(in_Type));
    }
    return column;
}

std::optional<ColumnType> SaveColumnType(const Platform::DataColumn& in_Column, int in_Dialect,
                                         std::string& out_Refusal) {
    const DataType type = in_Column.DataType();
    const std::string typeName = Platform::ToUtf8(Platform::DataTypeName(type));
    const Platform::String& declaredText = in_Column.DeclaredType();
    if (type == DataType::Object) {
        out_Refusal = declaredText.empty()
                          ? "has no type that a save can write (System.Object: its values are of any type)"
                          : "is declared " + Platform::ToUtf8(declaredText) +
                                ", whose values this library neither reads nor writes";
        return std::nullopt;
    }
    std::optional<ColumnType> declared;
    if (!declaredText.empty()) {
        declared = ParseDeclaration(declaredText, in_Dialect);
        // A type of the other dialect (a table copied between databases) is
        // left to the column's value type below.
        if (!declared && !ParseDeclaration(declaredText, 0)) {
            out_Refusal =
                "is declared " + Platform::ToUtf8(declaredText) + ", which is no column type this library writes";
            return std::nullopt;
        }
    }
    if (declared && declared->kind == ColumnKind::integer && type == DataType::UInt32 &&
        declared->spelling == NumericSpelling::plain) {
        declared = ColumnType{ColumnKind::string_table};
    }
    const bool textValues = type == DataType::String || type == DataType::CharArray;
    const auto holds = [&](const ColumnType& in_Type) {
        return (RowOf(in_Type.kind).saves & Bit(type)) != 0 || (textValues && IsText(in_Type.kind));
    };
    // A declaration that the other dialect reads as one that holds the
    // values came from a database of that dialect (NUMERIC(15,2), a double
    // in dialect 1, is a 64-bit integer in dialect 3): the column is declared
    // by its value type, as a column copied between databases always was.
    if (declared && !holds(*declared)) {
        const auto other = ParseDeclaration(declaredText, in_Dialect == 1 ? 3 : 1);
        if (other && holds(*other)) {
            declared.reset();
        }
    }
    if (declared && !holds(*declared)) {
        out_Refusal =
            "is declared " + Platform::ToUtf8(declaredText) + ", which does not hold its " + typeName + " values";
        return std::nullopt;
    }
    const int32_t maxLength = in_Column.MaxLength();
    // -1 alone is unset; any other negative length counts as its size (a
    // CHAR column loads with its length negated).
    const int length = maxLength == -1 ? -1 : static_cast<int>(std::min<int64_t>(std::llabs(maxLength), INT32_MAX));
    switch (type) {
        case DataType::String:
        case DataType::CharArray: {
            ColumnType text{type == DataType::CharArray ? ColumnKind::fixed_text
                            : length < 0                ? ColumnKind::text_blob
                                                        : ColumnKind::varying_text};
            if (text.kind != ColumnKind::text_blob) {
                text.length = length < 0 ? 1 : length;
            }
            // The declared set where it keeps the column's characters.
            const bool keepSet = declared && IsText(declared->kind) && declared->Unicode() == in_Column.Unicode();
            text.charSet = keepSet ? declared->charSet : in_Column.Unicode() ? DB::cs_utf8 : DB::cs_none;
            if (text.kind != ColumnKind::text_blob) {
                const int most = MaxLength(text.kind, *CharacterSetOf(text.charSet));
                if (text.length > most) {
                    out_Refusal = "has a MaxLength of " + std::to_string(text.length) + " characters; " +
                                  Platform::ToUtf8(Platform::String(RowOf(text.kind).words)) + " in character set " +
                                  Platform::ToUtf8(Platform::String(CharacterSetOf(text.charSet)->name)) +
                                  " holds at most " + std::to_string(most);
                    return std::nullopt;
                }
            }
            return text;
        }
        default: break;
    }
    if (declared) {
        return declared;
    }
    switch (type) {
        case DataType::Int16: return ColumnType{ColumnKind::smallint};
        case DataType::Int32: return ColumnType{ColumnKind::integer};
        case DataType::UInt32: return ColumnType{ColumnKind::string_table};
        case DataType::Single: return ColumnType{ColumnKind::floating};
        case DataType::Double: return ColumnType{ColumnKind::double_precision};
        case DataType::Decimal: {
            // Dialect 1 keeps DECIMAL(18,0) as a double, and a database of
            // dialect 3 keeps DOUBLE PRECISION the same way: a Decimal is
            // written as the double that holds it exactly.
            ColumnType decimal{ColumnKind::double_precision};
            if (in_Dialect == 1) {
                decimal.spelling = NumericSpelling::decimal;
                decimal.precision = 18;
            }
            return decimal;
        }
        case DataType::DateTime: return ColumnType{ColumnKind::timestamp};
        case DataType::Boolean: return ColumnType{ColumnKind::boolean};
        default: break;
    }
    out_Refusal = "has no type that a save can write (" + typeName + ")";
    return std::nullopt;
}

std::optional<ColumnType> ParameterColumnType(const DB::GParameterDescription& in_Parameter) {
    for (const KindRow& row : kRows) {
        if (row.parameterType == 0 || row.parameterType != in_Parameter.type || row.kind == ColumnKind::string_table) {
            continue;
        }
        ColumnType type{row.kind};
        if (row.parameters == KindParameters::exact_numeric) {
            if (in_Parameter.scale > 0) {
                return std::nullopt;
            }
            type.scale = -in_Parameter.scale;
            if (type.scale != 0) {
                type.spelling = NumericSpelling::numeric;
                type.precision = StoragePrecision(row.kind);
            }
            return type;
        }
        if (row.kind == ColumnKind::text_blob) {
            // A text blob keeps its set in the scale.
            if (in_Parameter.subType != 1) {
                return std::nullopt;
            }
            type.charSet = in_Parameter.scale & 0xFF;
        } else if (IsText(row.kind)) {
            // The low byte of the sub type is the set, the high byte the
            // collation, which does not change what is stored.
            type.charSet = in_Parameter.subType & 0xFF;
        }
        if (IsText(row.kind)) {
            const CharacterSet* set = CharacterSetOf(type.charSet);
            if (set == nullptr) {
                return std::nullopt;
            }
            if (row.kind != ColumnKind::text_blob) {
                if (in_Parameter.length <= 0 || in_Parameter.length % set->bytesPerCharacter != 0) {
                    return std::nullopt;
                }
                type.length = in_Parameter.length / set->bytesPerCharacter;
            }
        }
        return type;
    }
    return std::nullopt;
}

}  // namespace Orvane::Data
