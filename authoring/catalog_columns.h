// A table's column definitions as the catalog holds them: the data column
// that a load gives each, and what the column holds, for the messages that
// refuse its values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <orvane/authoring/dberror.h>
#include <orvane/platform/data_column.h>
#include <orvane/platform/string.h>

namespace Orvane::Data {

class StatementRunner;

struct CatalogColumn {
    // Name, value type, MaxLength (in characters for text), AllowDBNull.
    Platform::DataColumn column{Platform::String()};
    Platform::String typeName;  // the storage type's catalog name: SHORT, VARYING, BLOB, ...
    int16_t subType = 0;
    int16_t scale = 0;
    int16_t precision = 0;
    int16_t length = 0;           // in bytes
    int16_t characterLength = 0;  // 0 when the catalog gives none
    int16_t charSet = 0;
    Platform::String charSetName;
    bool array = false;

    // The declared type as SQL writes it: "NUMERIC(4,2)", "INTEGER",
    // "VARCHAR(10) CHARACTER SET UTF8", "BLOB SUB_TYPE 0".
    std::string DeclaredType() const;
    // Why the values of a column that the result table could not hold are
    // unreadable: "binary BLOB values (BLOB SUB_TYPE 0)", "text in character
    // set KOI8R", "INTEGER array values".
    std::string UnreadableValues() const;
};

// The columns of in_Table in column order, with the string-table columns
// recorded under in_StringTables; empty when the catalog gives none or
// cannot be read. "Internal Error" from the column query passes on (on a
// reporting runner: out_Error, when given, is err_internal_error).
std::vector<CatalogColumn> ReadCatalogColumns(const StatementRunner& in_Runner, const Platform::String& in_Table,
                                              const Platform::String& in_StringTables, DBError* out_Error = nullptr);

}  // namespace Orvane::Data
