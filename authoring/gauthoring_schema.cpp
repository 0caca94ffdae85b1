#include <cstdlib>
#include <set>
#include <string>

#include "authoring/cell_reader.h"
#include "authoring/gauthoring.h"
#include "db/gtable.h"
#include "platform/exceptions.h"

namespace Orvane::Data {

const std::array<Platform::String, 8> GAuthoring::SystemTypesString = {
    u"TEXT", u"SHORT", u"LONG", u"FLOAT", u"DOUBLE", u"TIMESTAMP", u"VARYING", u"INT64"};
const std::array<Platform::String, 8> GAuthoring::TypeStrings = {
    u"CHAR", u"SMALLINT", u"INTEGER", u"FLOAT", u"DOUBLE PRECISION", u"TIMESTAMP", u"VARCHAR", u"DECIMAL"};
const std::array<Platform::DataType, 8> GAuthoring::Types = {
    Platform::DataType::CharArray, Platform::DataType::Int16,    Platform::DataType::Int32,
    Platform::DataType::Single,    Platform::DataType::Double,   Platform::DataType::DateTime,
    Platform::DataType::String,    Platform::DataType::Decimal};

Platform::String GAuthoring::TypeToString(Platform::DataType type) {
    for (size_t i = 0; i < Types.size(); ++i) {
        if (Types[i] == type) return TypeStrings[i];
    }
    return u"UNKNOWN";
}

Platform::DataType GAuthoring::StringToType(const Platform::String& Str) {
    const Platform::String upper = Platform::ToUpper(Str);
    for (size_t i = 0; i < SystemTypesString.size(); ++i) {
        if (SystemTypesString[i] == upper) return Types[i];
    }
    return Platform::DataType::Object;
}

std::vector<Platform::String> GAuthoring::TableNames() {
    DB::GTable result;
    std::vector<Platform::String> names;
    // Firebird 3 lists its monitoring and security tables (MON$..., SEC$...)
    // among the relations; like the RDB$ tables they are system tables, and
    // only the system flag tells them from the user's.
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
    DB::GTable result;
    SqlText query(u"SELECT RDB$INDEX_NAME, RDB$UNIQUE_FLAG, RDB$SEGMENT_COUNT FROM RDB$INDICES WHERE RDB$RELATION_NAME=");
    query.CatalogName(in_TableName);
    // A name that cannot be written can name no table: no indices.
    if (Run(true, query, result, DBError::err_unknown_table) != DBError::err_no_error) return {};

    std::vector<std::shared_ptr<DataIndex>> indices;
    for (uint32_t r = 0; r < result.RowCount(); ++r) {
        const Platform::String name = Platform::Trim(CellString(CellAt(result, r, 0)).value_or(Platform::String()));
        const auto unique = CellInt16(CellAt(result, r, 1));
        const int count = std::max<int>(0, CellInt16(CellAt(result, r, 2)).value_or(0));
        auto columns = std::make_shared<DataIndex::StringList>(static_cast<size_t>(count));
        auto index = std::make_shared<DataIndex>(name, columns, unique.has_value() && *unique != 0);

        DB::GTable segments;
        SqlText segmentQuery(u"SELECT RDB$FIELD_NAME, RDB$FIELD_POSITION FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME=");
        segmentQuery.CatalogName(name);
        if (Run(true, segmentQuery, segments, DBError::err_unknown_table) != DBError::err_no_error ||
            segments.RowCount() == 0) {
            throw DataException(DBError::err_internal_error);
        }
        for (uint32_t s = 0; s < segments.RowCount(); ++s) {
            const auto position = CellInt16(CellAt(segments, s, 1));
            // A consistent catalog gives positions 0 .. count-1; nothing is
            // written outside the list.
            if (!position || *position < 0 || *position >= count) continue;
            (*index->Columns())[static_cast<size_t>(*position)] =
                Platform::Trim(CellString(CellAt(segments, s, 0)).value_or(Platform::String()));
        }
        indices.push_back(std::move(index));
    }
    return indices;
}

std::vector<Platform::DataColumn> GAuthoring::Fields(const Platform::String& in_TableName) {
    DB::GTable columns;
    SqlText query(
        u"SELECT RDB$RELATION_FIELDS.RDB$FIELD_NAME, RDB$FIELDS.RDB$FIELD_LENGTH, RDB$TYPES.RDB$TYPE_NAME, "
        u"RDB$RELATION_FIELDS.RDB$NULL_FLAG, RDB$RELATION_FIELDS.RDB$FIELD_POSITION "
        u"FROM RDB$RELATION_FIELDS, RDB$FIELDS, RDB$TYPES "
        u"WHERE RDB$RELATION_FIELDS.RDB$FIELD_SOURCE=RDB$FIELDS.RDB$FIELD_NAME "
        u"AND RDB$FIELDS.RDB$FIELD_TYPE=RDB$TYPES.RDB$TYPE "
        u"AND RDB$TYPES.RDB$FIELD_NAME=\"RDB$FIELD_TYPE\" "
        u"AND RDB$RELATION_FIELDS.RDB$RELATION_NAME=");
    query.CatalogName(in_TableName).Raw(u" ORDER BY 5");
    if (Run(true, query, columns, DBError::err_unknown_table) != DBError::err_no_error || columns.RowCount() == 0) {
        return {};
    }

    // The recorded string-table columns. The catalog pads its names to its
    // own width (93 bytes on this server) and the bookkeeping table to 31, so
    // names are compared without their trailing blanks, case-sensitively.
    std::set<std::string, std::less<>> recorded;
    try {
        DB::GTable rows;
        SqlText bookkeeping(u"SELECT * FROM RDB$STRINGTABLE_RELATION_FIELDS WHERE RDB$RELATION_NAME=");
        bookkeeping.CatalogName(in_TableName);
        if (Run(true, bookkeeping, rows, DBError::err_unknown_table) == DBError::err_no_error) {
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
