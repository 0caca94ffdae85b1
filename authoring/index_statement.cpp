// The CREATE INDEX statement of an index descriptor.
#include "authoring/index_statement.h"

namespace Orvane::Data {

SqlText IndexStatement(const DataIndex& in_Index, const Platform::String& in_Table) {
    return IndexStatement(in_Index, in_Index.Name(), in_Table);
}

SqlText IndexStatement(const DataIndex& in_Index, const Platform::String& in_Name, const Platform::String& in_Table) {
    SqlText sql(u"CREATE ");
    if (in_Index.Unique()) {
        sql.Raw(u"UNIQUE ");
    }
    if (in_Index.Descending()) {
        sql.Raw(u"DESCENDING ");
    }
    sql.Raw(u"INDEX ");
    sql.Identifier(in_Name).Raw(u" ON ").Identifier(in_Table).Raw(u" (");
    bool first = true;
    for (const auto& column : *in_Index.Columns()) {
        if (!first) {
            sql.Raw(u", ");
        }
        sql.Identifier(column);
        first = false;
    }
    sql.Raw(u")");
    return sql;
}

}  // namespace Orvane::Data
