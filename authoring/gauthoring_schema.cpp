// Schema introspection: the user tables, a table's index definitions and
// its column definitions, and the type vocabulary between them.

#include <set>
#include <string>

#include "authoring/catalog_queries.h"
#include "authoring/cell_reader.h"
#include "authoring/gauthoring.h"
#include "authoring/save_record.h"
#include "authoring/statement_runner.h"
#include "authoring/type_vocabulary.h"
#include "db/gtable.h"
#include "platform/exceptions.h"

namespace Orvane::Data {

const std::array<Platform::String, 8> GAuthoring::SystemTypesString = TypeVocabulary::kSystemTypesString;
const std::array<Platform::String, 8> GAuthoring::TypeStrings = TypeVocabulary::kTypeStrings;
const std::array<Platform::DataType, 8> GAuthoring::Types = TypeVocabulary::kTypes;

Platform::String GAuthoring::TypeToString(Platform::DataType type) { return TypeVocabulary::TypeToString(type); }

Platform::DataType GAuthoring::StringToType(const Platform::String& Str) { return TypeVocabulary::StringToType(Str); }

std::vector<Platform::String> GAuthoring::TableNames() {
    DB::GTable result;
    std::vector<Platform::String> names;
    // The system flag tells the database's own relations (RDB$..., and the
    // monitoring and security tables MON$..., SEC$...) from the user's; the
    // library's bookkeeping tables carry "RDB$" in their names.
    if (Exec(true, u"SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0)=0", result) !=
        DBError::err_no_error) {
        return names;
    }
    for (uint32_t r = 0; r < result.RowCount(); ++r) {
        const auto name = CellString(CellAt(result, r, 0));
        if (!name || name->find(u"RDB$") != Platform::String::npos) continue;
        names.push_back(Platform::Trim(*name));
    }
    return names;
}

std::vector<std::shared_ptr<DataIndex>> GAuthoring::Indices(const Platform::String& in_TableName) {
    // A name that is not a plain identifier names no table: no indices, and
    // no statement (the server may refuse such a name even in a literal).
    if (!IsPlainIdentifier(in_TableName)) return {};
    // While a save carries the table's new contents in its temporary
    // table, the table's indices are the ones its record holds.
    std::optional<SaveRecord> record;
    if (SaveRecords::ReadOf(*m_Runner, in_TableName, true, record) == DBError::err_no_error && record &&
        ReadFromTemporary(record->State)) {
        std::vector<std::shared_ptr<DataIndex>> indices;
        for (const auto& index : record->Indices) {
            indices.push_back(std::make_shared<DataIndex>(
                index->Name(), std::make_shared<DataIndex::StringList>(*index->Columns()), index->Unique()));
        }
        return indices;
    }
    std::vector<std::shared_ptr<DataIndex>> indices;
    const DBError e = Catalog::ReadIndices(*m_Runner, true, in_TableName, indices);
    if (e == DBError::err_internal_error) throw DataException(DBError::err_internal_error);
    return indices;
}

std::vector<Platform::DataColumn> GAuthoring::Fields(const Platform::String& in_TableName) {
    return Fields(in_TableName, in_TableName);
}

std::vector<Platform::DataColumn> GAuthoring::Fields(const Platform::String& in_Columns,
                                                     const Platform::String& in_StringTables) {
    DB::GTable columns;
    SqlText query(
        u"SELECT RDB$RELATION_FIELDS.RDB$FIELD_NAME, RDB$FIELDS.RDB$FIELD_LENGTH, RDB$TYPES.RDB$TYPE_NAME, "
        u"RDB$RELATION_FIELDS.RDB$NULL_FLAG, RDB$RELATION_FIELDS.RDB$FIELD_POSITION "
        u"FROM RDB$RELATION_FIELDS, RDB$FIELDS, RDB$TYPES "
        u"WHERE RDB$RELATION_FIELDS.RDB$FIELD_SOURCE=RDB$FIELDS.RDB$FIELD_NAME "
        u"AND RDB$FIELDS.RDB$FIELD_TYPE=RDB$TYPES.RDB$TYPE "
        u"AND RDB$TYPES.RDB$FIELD_NAME=\"RDB$FIELD_TYPE\" "
        u"AND RDB$RELATION_FIELDS.RDB$RELATION_NAME=");
    query.CatalogName(in_Columns).Raw(u" ORDER BY 5");
    if (m_Runner->Run(true, query, columns, DBError::err_unknown_table) != DBError::err_no_error ||
        columns.RowCount() == 0) {
        return {};
    }

    // The recorded string-table columns. The catalog pads its names to its
    // own width (93 bytes on this server) and the bookkeeping table to 31, so
    // names are compared without their trailing blanks, case-sensitively.
    // A database without the bookkeeping table has none.
    std::set<std::string, std::less<>> recorded;
    try {
        DB::GTable rows;
        SqlText bookkeeping(u"SELECT * FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME=");
        bookkeeping.CatalogName(in_StringTables);
        if (m_Runner->Run(true, bookkeeping, rows, DBError::err_unknown_table) == DBError::err_no_error) {
            for (uint32_t r = 0; r < rows.RowCount(); ++r) {
                if (auto name = CellText(CellAt(rows, r, 1))) recorded.emplace(TrimTrailingBlanks(*name));
            }
        }
    } catch (const Platform::ApplicationException&) {
        recorded.clear();
    }

    std::vector<Platform::DataColumn> fields;
    for (uint32_t r = 0; r < columns.RowCount(); ++r) {
        const std::string_view raw = CellText(CellAt(columns, r, 0)).value_or(std::string_view());
        const int16_t length = CellInt16(CellAt(columns, r, 1)).value_or(0);
        const Platform::String typeName = CellString(CellAt(columns, r, 2)).value_or(Platform::String());
        const auto nullFlag = CellInt16(CellAt(columns, r, 3));

        const Platform::DataType type = recorded.contains(TrimTrailingBlanks(raw))
                                            ? Platform::DataType::UInt32
                                            : StringToType(Platform::Trim(typeName));
        Platform::DataColumn column(Platform::Trim(Platform::FromLatin1(raw)), type);
        if (type == Platform::DataType::String) column.SetMaxLength(length);
        if (type == Platform::DataType::CharArray) column.SetMaxLength(-length);
        column.SetAllowDBNull(!(nullFlag.has_value() && *nullFlag != 0));
        fields.push_back(std::move(column));
    }
    return fields;
}

}  // namespace Orvane::Data
