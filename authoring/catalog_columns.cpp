// A table's columns as the catalog describes them, with the string-table columns the bookkeeping table records.
#include "authoring/catalog_columns.h"

#include <set>

#include "authoring/cell_reader.h"
#include "authoring/statement_runner.h"
#include "authoring/type_vocabulary.h"
#include "db/text_encoding.h"
#include "db/gtable.h"
#include <orvane/platform/exceptions.h>

namespace Orvane::Data {

namespace {

// The recorded string-table columns of a table. The catalog pads its names
// to its own width and the bookkeeping table to 31, so names are compared
// without their trailing blanks, case-sensitively. A database without the
// bookkeeping table has none.
std::set<std::string, std::less<>> RecordedStringTableColumns(const StatementRunner& in_Runner,
                                                              const Platform::String& in_StringTables) {
    std::set<std::string, std::less<>> recorded;
    DB::GTable rows;
    SqlText bookkeeping(u"SELECT * FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME=");
    bookkeeping.CatalogName(in_StringTables);
    // Without the table the query fails to prepare, which the public API
    // would raise as "Internal Error": the reporting runner gives it as a
    // failed query instead.
    if (in_Runner.Reporting().Run(true, bookkeeping, rows, DBError::err_unknown_table) == DBError::err_no_error) {
        for (uint32_t r = 0; r < rows.RowCount(); ++r) {
            if (auto name = CellText(CellAt(rows, r, 1))) {
                recorded.emplace(TrimTrailingBlanks(*name));
            }
        }
    }
    return recorded;
}

std::string Utf8Of(const Platform::String& in_Text) { return Platform::ToUtf8(in_Text); }

bool IsInteger(const Platform::String& in_TypeName) {
    return in_TypeName == u"SHORT" || in_TypeName == u"LONG" || in_TypeName == u"INT64";
}

}  // namespace

std::string CatalogColumn::DeclaredType() const {
    const std::string length = std::to_string(characterLength != 0 ? characterLength : this->length);
    const std::string charSetText = charSet != 0 && !charSetName.empty() ? " CHARACTER SET " + Utf8Of(charSetName) : "";
    std::string type;
    if (IsInteger(typeName) && scale < 0) {
        type = std::string(subType == 2 ? "DECIMAL(" : "NUMERIC(") + std::to_string(precision) + "," +
               std::to_string(-scale) + ")";
    } else if (typeName == u"TEXT") {
        type = "CHAR(" + length + ")" + charSetText;
    } else if (typeName == u"VARYING") {
        type = "VARCHAR(" + length + ")" + charSetText;
    } else if (typeName == u"BLOB") {
        type = "BLOB SUB_TYPE " + std::to_string(subType) + (subType == 1 ? charSetText : "");
    } else if (typeName == u"INT64") {
        type = "BIGINT";
    } else {
        const Platform::String sql = TypeVocabulary::TypeToString(TypeVocabulary::StringToType(typeName));
        type = Utf8Of(sql == u"UNKNOWN" ? typeName : sql);
    }
    return array ? type + " array" : type;
}

std::string CatalogColumn::UnreadableValues() const {
    if (array) {
        return DeclaredType() + " values";
    }
    if (typeName == u"BLOB" && subType != 1) {
        return "binary BLOB values (" + DeclaredType() + ")";
    }
    if (typeName == u"TEXT" || typeName == u"VARYING" || typeName == u"BLOB") {
        return "text in character set " + (charSetName.empty() ? std::to_string(charSet) : Utf8Of(charSetName)) + " (" +
               DeclaredType() + ")";
    }
    return DeclaredType() + " values";
}

std::vector<CatalogColumn> ReadCatalogColumns(const StatementRunner& in_Runner, const Platform::String& in_Table,
                                              const Platform::String& in_StringTables, DBError* out_Error) {
    DB::GTable rows;
    SqlText query(
        u"SELECT RDB$RELATION_FIELDS.RDB$FIELD_NAME, RDB$FIELDS.RDB$FIELD_LENGTH, RDB$TYPES.RDB$TYPE_NAME, "
        u"RDB$RELATION_FIELDS.RDB$NULL_FLAG, RDB$RELATION_FIELDS.RDB$FIELD_POSITION, "
        u"RDB$FIELDS.RDB$FIELD_SUB_TYPE, RDB$FIELDS.RDB$FIELD_SCALE, RDB$FIELDS.RDB$FIELD_PRECISION, "
        u"RDB$FIELDS.RDB$CHARACTER_LENGTH, RDB$FIELDS.RDB$CHARACTER_SET_ID, RDB$FIELDS.RDB$DIMENSIONS, "
        u"(SELECT RDB$CHARACTER_SET_NAME FROM RDB$CHARACTER_SETS "
        u"WHERE RDB$CHARACTER_SETS.RDB$CHARACTER_SET_ID=RDB$FIELDS.RDB$CHARACTER_SET_ID) "
        u"FROM RDB$RELATION_FIELDS, RDB$FIELDS, RDB$TYPES "
        u"WHERE RDB$RELATION_FIELDS.RDB$FIELD_SOURCE=RDB$FIELDS.RDB$FIELD_NAME "
        u"AND RDB$FIELDS.RDB$FIELD_TYPE=RDB$TYPES.RDB$TYPE "
        u"AND RDB$TYPES.RDB$FIELD_NAME=\"RDB$FIELD_TYPE\" "
        u"AND RDB$RELATION_FIELDS.RDB$RELATION_NAME=");
    query.CatalogName(in_Table).Raw(u" ORDER BY 5");
    const DBError e = in_Runner.Run(true, query, rows, DBError::err_unknown_table);
    if (out_Error != nullptr) {
        *out_Error = e;
    }
    if (e != DBError::err_no_error || rows.RowCount() == 0) {
        return {};
    }
    const auto recorded = RecordedStringTableColumns(in_Runner, in_StringTables);

    std::vector<CatalogColumn> columns;
    for (uint32_t r = 0; r < rows.RowCount(); ++r) {
        auto smallint = [&](uint32_t c) { return CellInt16(CellAt(rows, r, c)).value_or(0); };
        const std::string_view raw = CellText(CellAt(rows, r, 0)).value_or(std::string_view());
        const auto nullFlag = CellInt16(CellAt(rows, r, 3));
        CatalogColumn column;
        column.typeName = Platform::Trim(CellString(CellAt(rows, r, 2)).value_or(Platform::String()));
        column.length = smallint(1);
        column.subType = smallint(5);
        column.scale = smallint(6);
        column.precision = smallint(7);
        column.characterLength = smallint(8);
        column.charSet = smallint(9);
        column.array = CellInt16(CellAt(rows, r, 10)).has_value();
        column.charSetName = Platform::Trim(CellString(CellAt(rows, r, 11)).value_or(Platform::String()));

        const Platform::DataType type = recorded.contains(TrimTrailingBlanks(raw)) ? Platform::DataType::UInt32
                                        : column.array
                                            ? Platform::DataType::Object
                                            : TypeVocabulary::CatalogValueType(column.typeName, column.subType);
        column.column =
            Platform::DataColumn(Platform::Trim(CellString(CellAt(rows, r, 0)).value_or(Platform::String())), type);
        // Text lengths count characters, which is what a value holds; a text
        // BLOB has none.
        const int32_t characters = column.characterLength != 0 ? column.characterLength : column.length;
        if (column.typeName != u"BLOB") {
            if (type == Platform::DataType::String) {
                column.column.SetMaxLength(characters);
            }
            if (type == Platform::DataType::CharArray) {
                column.column.SetMaxLength(-characters);
            }
        }
        // Text of a Unicode character set is a Unicode column, which a save
        // writes back as UTF8; every other set is 8-bit text to the host.
        if (type == Platform::DataType::String || type == Platform::DataType::CharArray) {
            column.column.SetUnicode(column.charSet == DB::cs_utf8 || column.charSet == DB::cs_unicode_fss);
        }
        column.column.SetAllowDBNull(!(nullFlag.has_value() && *nullFlag != 0));
        columns.push_back(std::move(column));
    }
    return columns;
}

}  // namespace Orvane::Data
