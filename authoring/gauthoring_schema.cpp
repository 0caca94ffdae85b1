// Schema introspection: the user tables, a table's index definitions and
// its column definitions, and the type vocabulary between them.

#include <algorithm>

#include "authoring/catalog_columns.h"
#include "authoring/catalog_queries.h"
#include "authoring/cell_reader.h"
#include <orvane/authoring/gauthoring.h>
#include "authoring/save_record.h"
#include "authoring/statement_runner.h"
#include "authoring/transaction_scope.h"
#include "authoring/type_vocabulary.h"
#include "db/gtable.h"
#include <orvane/platform/exceptions.h>

namespace Orvane::Data {

const std::array<Platform::String, 8> GAuthoring::SystemTypesString = TypeVocabulary::kSystemTypesString;
const std::array<Platform::String, 8> GAuthoring::TypeStrings = TypeVocabulary::kTypeStrings;
const std::array<Platform::DataType, 8> GAuthoring::Types = TypeVocabulary::kTypes;

Platform::String GAuthoring::TypeToString(Platform::DataType type) { return TypeVocabulary::TypeToString(type); }

Platform::DataType GAuthoring::StringToType(const Platform::String& Str) { return TypeVocabulary::StringToType(Str); }

std::vector<Platform::String> GAuthoring::TableNames() {
    DB::GTable result;
    std::vector<Platform::String> names;
    // The relations and the records of the saves under way, in one
    // snapshot: while a save runs, the list shows the table it saves (old or
    // new) and never the table it builds in.
    std::vector<SaveRecord> records;
    {
        TransactionScope transaction(*m_database);
        // The system flag tells the database's own relations (RDB$..., and
        // the monitoring and security tables MON$..., SEC$...) from the
        // user's; the library's bookkeeping tables carry "RDB$" in their
        // names.
        if (!transaction.Open() ||
            Exec(false, u"SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0)=0", result) !=
                DBError::err_no_error) {
            return names;
        }
        if (SaveRecords::ReadAll(*m_Runner, false, records) != DBError::err_no_error) {
            records.clear();
        }
        // It only read: what it read stands whether its end is a commit or
        // (when the commit is refused) a rollback.
        static_cast<void>(transaction.Commit());
    }
    std::vector<Platform::String> relations;
    for (uint32_t r = 0; r < result.RowCount(); ++r) {
        const auto name = CellString(CellAt(result, r, 0));
        if (name && name->find(u"RDB$") == Platform::String::npos) {
            relations.push_back(Platform::Trim(*name));
        }
    }
    const auto listed = [&](const Platform::String& in_Name) {
        return std::find(names.begin(), names.end(), in_Name) != names.end();
    };
    for (const auto& name : relations) {
        const auto record = std::find_if(records.begin(), records.end(), [&](const SaveRecord& in_Record) {
            return !in_Record.Foreign && in_Record.Temp == name;
        });
        if (record == records.end()) {
            if (!listed(name)) {
                names.push_back(name);
            }
            continue;
        }
        // A new table before its first save's commit is not there yet; a
        // table whose save carries its contents in the temporary table is
        // listed in that table's place while it is gone itself.
        if (BuildsNewTable(*record) || record->Temp == record->Table) {
            continue;
        }
        const bool gone = std::find(relations.begin(), relations.end(), record->Table) == relations.end();
        if (gone && ReadFromTemporary(record->State) && !listed(record->Table)) {
            names.push_back(record->Table);
        }
    }
    return names;
}

std::vector<std::shared_ptr<DataIndex>> GAuthoring::Indices(const Platform::String& in_TableName) {
    // A name that is not a plain identifier names no table: no indices, and
    // no statement (the server may refuse such a name even in a literal).
    if (!IsPlainIdentifier(in_TableName)) {
        return {};
    }
    // While a save carries the table's new contents in its temporary
    // table, the table's indices are the ones its record holds.
    std::optional<SaveRecord> record;
    const bool read = SaveRecords::ReadOf(*m_Runner, in_TableName, true, record) == DBError::err_no_error;
    if (read && record && BuildsNewTable(*record)) {
        return {};
    }
    if (read && record && ReadFromTemporary(record->State)) {
        std::vector<std::shared_ptr<DataIndex>> indices;
        for (const auto& index : record->Indices) {
            indices.push_back(std::make_shared<DataIndex>(
                index->Name(), std::make_shared<DataIndex::StringList>(*index->Columns()), index->Unique()));
            indices.back()->SetDescending(index->Descending());
        }
        return indices;
    }
    std::vector<std::shared_ptr<DataIndex>> indices;
    const DBError e = Catalog::ReadIndices(*m_Runner, true, in_TableName, indices);
    if (e == DBError::err_internal_error) {
        throw DataException(DBError::err_internal_error);
    }
    return indices;
}

std::vector<Platform::DataColumn> GAuthoring::Fields(const Platform::String& in_TableName) {
    return Fields(in_TableName, in_TableName);
}

std::vector<Platform::DataColumn> GAuthoring::Fields(const Platform::String& in_Columns,
                                                     const Platform::String& in_StringTables) {
    std::vector<Platform::DataColumn> fields;
    for (auto& column : ReadCatalogColumns(*m_Runner, in_Columns, in_StringTables)) {
        fields.push_back(std::move(column.column));
    }
    return fields;
}

}  // namespace Orvane::Data
