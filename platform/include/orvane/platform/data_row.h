// One row of a data table, a field for each of its table's columns.
#pragma once

#include <orvane/platform/export.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <orvane/platform/data_column_collection.h>
#include <orvane/platform/value.h>

namespace Orvane::Platform {

class RowStore;

// One row of a data table: a field per column of its table, each starting as
// DBNull. A row made by DataTable::NewRow keeps referring to its table's
// columns (also after the table has been moved); columns added to the table
// later appear in the row as DBNull. A row in a table keeps its fields in the
// table's store; a copy of it is a row of its own (not in the table) with the
// same fields.
class ORVANE_PLATFORM_EXPORT DataRow {
    // Only a row collection makes rows that refer to its store.
    class StoreKey {
        friend class DataRowCollection;
        StoreKey() = default;
    };

public:
    // A row of in_Store: row in_Row of the table whose columns are given.
    DataRow(StoreKey, std::shared_ptr<const DataColumnCollection> in_Columns, RowStore* in_Store, int in_Row);
    // A row of its own (not in a table) with the other row's fields.
    DataRow(const DataRow& in_Other);
    // A row of its own with the other row's fields, taken over (not copied)
    // when the other row is not in a table.
    DataRow(DataRow&& in_Other);
    // A row in a table takes the other row's fields into its place.
    DataRow& operator=(const DataRow& in_Other);
    // As the copy assignment; the fields are taken over when neither row is in
    // a table.
    DataRow& operator=(DataRow&& in_Other);
    ~DataRow();

    // The field's value. IndexOutOfRangeException outside 0 .. column count - 1.
    Value operator[](int in_Index) const;
    // ArgumentException when no column has that name (DataColumnCollection::IndexOf).
    Value operator[](const String& in_ColumnName) const;

    // Stores the value in the field, converted to the column's type where the
    // value survives unchanged (ConvertForColumn); anything else raises
    // ArgumentException naming the column and the value, and the field keeps
    // its old value. DBNull is stored in any column (AllowDBNull is not
    // enforced here).
    void Set(int in_Index, Value in_Value);
    // Set() of the column of that name; ArgumentException when there is none.
    void Set(const String& in_ColumnName, Value in_Value);

    // The fields in column order, one per column of the table.
    std::vector<Value> ItemArray() const;

    // The field's text as 8-bit bytes, without making a String: each byte
    // is one character (the field holds a String or CharArray all of whose
    // characters are below 256). Nothing when the field is not kept that
    // way: DBNull, another kind, wider text, a column that holds whole
    // values, or a row of its own; operator[] then gives the field. The
    // bytes stay valid while the table lives (a field stored over keeps its
    // old bytes where they were). IndexOutOfRangeException as operator[].
    std::optional<std::string_view> Latin1Text(int in_Index) const;

    // True when both rows belong to the same table's columns.
    bool SameTable(const DataRow& in_Other) const { return m_Columns == in_Other.m_Columns; }

private:
    friend class DataTable;
    friend class DataRowCollection;
    explicit DataRow(std::shared_ptr<const DataColumnCollection> in_Columns);
    int ColumnIndex(const String& in_ColumnName) const;
    // The field without the range check.
    Value Field(int in_Index) const;
    void StoreField(int in_Index, Value in_Value);

    // The fields of a row of its own, m_FieldCount of them (may be fewer than
    // the columns: the rest is DBNull). Held as a bare array so that the rows
    // a table keeps, which have none, cost as little as possible.
    std::vector<Value> TakeFields();
    void SetFields(std::vector<Value> in_Fields);

    std::shared_ptr<const DataColumnCollection> m_Columns;
    std::unique_ptr<Value[]> m_Fields;  // a row in a table: none, its fields are row m_Row of m_Store
    RowStore* m_Store = nullptr;
    int m_Row = 0;
    uint32_t m_FieldCount = 0;
};

// The value as a column of in_Column's type stores it: unchanged for an Object
// column, for DBNull and for a value of the column's own type; otherwise
// converted only where the value survives unchanged (text <-> CharArray,
// integers between integer kinds when in range, an integral Decimal to an
// integer kind when in range, integers to Decimal, Int16/Int32/UInt32 to
// Double and Int16 to Single, Single to Double, a Double to Decimal when it
// converts back to the same Double). Anything else raises ArgumentException
// "Couldn't store <value> in NAME Column. Expected type is TYPE."
ORVANE_PLATFORM_EXPORT Value ConvertForColumn(const DataColumn& in_Column, Value in_Value);

}  // namespace Orvane::Platform
