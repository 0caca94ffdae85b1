// One row of a data table, a field for each of its table's columns.
#pragma once

#include <memory>
#include <vector>

#include <orvane/platform/data_column_collection.h>
#include <orvane/platform/value.h>

namespace Orvane::Platform {

// One row of a data table: a field per column of its table, each starting as
// DBNull. A row made by DataTable::NewRow keeps referring to its table's
// columns (also after the table has been moved); columns added to the table
// later appear in the row as DBNull.
class DataRow {
public:
    // IndexOutOfRangeException outside 0 .. column count - 1.
    const Value& operator[](int in_Index) const;
    // ArgumentException when no column has that name (DataColumnCollection::IndexOf).
    const Value& operator[](const String& in_ColumnName) const;

    // Stores the value in the field, converted to the column's type where the
    // value survives unchanged (ConvertForColumn); anything else raises
    // ArgumentException naming the column and the value, and the field keeps
    // its old value. DBNull is stored in any column (AllowDBNull is not
    // enforced here).
    void Set(int in_Index, Value in_Value);
    void Set(const String& in_ColumnName, Value in_Value);

    // The fields in column order, one per column of the table.
    std::vector<Value> ItemArray() const;

    // True when both rows belong to the same table's columns.
    bool SameTable(const DataRow& in_Other) const { return m_Columns == in_Other.m_Columns; }

private:
    friend class DataTable;
    friend class DataRowCollection;
    explicit DataRow(std::shared_ptr<const DataColumnCollection> in_Columns);
    int ColumnIndex(const String& in_ColumnName) const;

    std::shared_ptr<const DataColumnCollection> m_Columns;
    std::vector<Value> m_Fields;  // may be shorter than the columns: the rest is DBNull
};

// The value as a column of in_Column's type stores it: unchanged for an Object
// column, for DBNull and for a value of the column's own type; otherwise
// converted only where the value survives unchanged (text <-> CharArray,
// integers between integer kinds when in range, an integral Decimal to an
// integer kind when in range, integers to Decimal, Int16/Int32/UInt32 to
// Double and Int16 to Single, Single to Double, a Double to Decimal when it
// converts back to the same Double). Anything else raises ArgumentException
// "Couldn't store <value> in NAME Column. Expected type is TYPE."
Value ConvertForColumn(const DataColumn& in_Column, Value in_Value);

}  // namespace Orvane::Platform
