// A table's columns as the catalog describes them, with the string-table columns the bookkeeping table records.
#include "authoring/catalog_columns.h"

#include <set>

#include "authoring/cell_reader.h"
#include "authoring/statement_runner.h"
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

}  // namespace

std::string CatalogColumn::DeclaredType() const {
    if (type) {
        return Utf8Of(Declaration(*type));
    }
    // What the library does not read is named as the catalog has it.
    const std::string length = std::to_string(field.characterLength != 0 ? field.characterLength : field.length);
    const std::string charSetText = !charSetName.empty() ? " CHARACTER SET " + Utf8Of(charSetName) : "";
    std::string declared;
    if (typeName == u"TEXT") {
        declared = "CHAR(" + length + ")" + charSetText;
    } else if (typeName == u"VARYING") {
        declared = "VARCHAR(" + length + ")" + charSetText;
    } else if (typeName == u"BLOB") {
        declared = "BLOB SUB_TYPE " + std::to_string(field.subType) + (field.subType == 1 ? charSetText : "");
    } else if (const auto scalar =
                   CatalogColumnType(CatalogField{field.fieldType, field.subType, field.scale, field.precision,
                                                  field.length, field.characterLength, field.charSet, false},
                                     false)) {
        declared = Utf8Of(Declaration(*scalar));
    } else {
        declared = Utf8Of(typeName);
    }
    return field.array ? declared + " array" : declared;
}

std::string CatalogColumn::UnreadableValues() const {
    if (field.array) {
        return DeclaredType() + " values";
    }
    if (typeName == u"BLOB" && field.subType != 1) {
        return "binary BLOB values (" + DeclaredType() + ")";
    }
    if (typeName == u"TEXT" || typeName == u"VARYING" || typeName == u"BLOB") {
        return "text in character set " + (charSetName.empty() ? std::to_string(field.charSet) : Utf8Of(charSetName)) +
               " (" + DeclaredType() + ")";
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
        u"WHERE RDB$CHARACTER_SETS.RDB$CHARACTER_SET_ID=RDB$FIELDS.RDB$CHARACTER_SET_ID), "
        u"RDB$FIELDS.RDB$FIELD_TYPE, RDB$FIELDS.RDB$NULL_FLAG "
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
        const Platform::String name = Platform::Trim(CellString(CellAt(rows, r, 0)).value_or(Platform::String()));
        CatalogColumn column;
        column.typeName = Platform::Trim(CellString(CellAt(rows, r, 2)).value_or(Platform::String()));
        column.field.fieldType = smallint(12);
        column.field.length = smallint(1);
        column.field.subType = smallint(5);
        column.field.scale = smallint(6);
        column.field.precision = smallint(7);
        column.field.characterLength = smallint(8);
        column.field.charSet = smallint(9);
        column.field.array = CellInt16(CellAt(rows, r, 10)).has_value();
        column.charSetName = Platform::Trim(CellString(CellAt(rows, r, 11)).value_or(Platform::String()));
        column.type = CatalogColumnType(column.field, recorded.contains(TrimTrailingBlanks(raw)));
        if (column.type) {
            column.column = ColumnOf(name, *column.type);
        } else {
            // Values the library does not read: an Object column, which a
            // load of any such value refuses, and which says what it is.
            column.column = Platform::DataColumn(name, Platform::DataType::Object);
            column.column.SetDeclaredType(Platform::FromUtf8(column.DeclaredType()));
        }
        // NOT NULL of the column itself or of its domain.
        const auto nullFlag = CellInt16(CellAt(rows, r, 3));
        const auto domainNullFlag = CellInt16(CellAt(rows, r, 13));
        column.column.SetAllowDBNull(!(nullFlag.value_or(0) != 0 || domainNullFlag.value_or(0) != 0));
        columns.push_back(std::move(column));
    }
    return columns;
}

}  // namespace Orvane::Data
