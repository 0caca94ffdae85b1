#pragma once

#include <memory>
#include <span>
#include <vector>

#include <orvane/platform/value.h>

namespace Orvane::Platform {

// The fields of the rows in a table, held column by column so that a table of
// many rows costs about the bytes of its values: a column keeps the values of
// the one kind it has met in a typed sequence with a null map, and text whose
// characters all fit in 8 bits as those bytes in shared chunks (no string per
// cell). A column that meets a second kind, or text beyond 8 bits, turns into
// a column of whole values and keeps every value as it was. Columns and rows
// grow on demand: a field never stored reads as DBNull.
class RowStore {
public:
    RowStore();
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    int RowCount() const { return m_RowCount; }

    // Appends a row holding in_Fields in column order (the values are moved
    // out); the row's other fields are DBNull. Gives the row's index.
    int Append(std::span<Value> io_Fields);
    // The field, DBNull where nothing was stored.
    Value Get(int in_Row, int in_Column) const;
    // Stores the value as it is (the caller has converted it for its column).
    void Set(int in_Row, int in_Column, Value in_Value);

    class Column;

private:
    void Put(int in_Row, int in_Column, Value& io_Value);

    std::vector<std::unique_ptr<Column>> m_Columns;  // may be fewer than the table's columns
    int m_RowCount = 0;
};

}  // namespace Orvane::Platform
