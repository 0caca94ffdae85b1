// A table's column definitions as the catalog holds them: the data column
// that a load gives each (through the table of column kinds), and what the
// column holds, for the messages that refuse its values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "authoring/column_kinds.h"
#include <orvane/authoring/dberror.h>
#include <orvane/platform/data_column.h>
#include <orvane/platform/string.h>

namespace Orvane::Data {

class StatementRunner;

struct CatalogColumn {
    // Name, value type, MaxLength (in characters for text), AllowDBNull,
    // Unicode and DeclaredType.
    Platform::DataColumn column{Platform::String()};
    Platform::String typeName;  // the storage type's catalog name: SHORT, VARYING, BLOB, ...
    CatalogField field;
    Platform::String charSetName;
    // The column's kind; nothing for one whose values the library does not
    // read.
    std::optional<ColumnType> type;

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
// reporting runner: out_Error, when given, is err_internal_error). A column
// is NOT NULL (AllowDBNull false) when it or its domain says so.
std::vector<CatalogColumn> ReadCatalogColumns(const StatementRunner& in_Runner, const Platform::String& in_Table,
                                              const Platform::String& in_StringTables, DBError* out_Error = nullptr);

}  // namespace Orvane::Data
