#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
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

    // The bulk path of a loader, which fills row RowCount() field by field
    // and then counts it with EndRow. Stores a value of T's kind as Set
    // would store Value(in_Value), but straight into a column that holds
    // that kind. T is one of the fixed-size kinds of a Value (int16_t,
    // int32_t, uint32_t, float, double, bool, Decimal, DateTime). Defined,
    // with SetLatin1, in row_store_columns.h, where the row appender inlines
    // them.
    template <typename T>
    void SetTyped(int in_Row, int in_Column, const T& in_Value);
    // Text of in_Kind (String or CharArray) whose characters are the bytes
    // of in_Bytes, each one code point below 256: as Set of that text, but
    // copied as bytes, with no String made on the way.
    void SetLatin1(int in_Row, int in_Column, DataType in_Kind, std::string_view in_Bytes);
    // Counts one more row: what was stored at row RowCount() is its fields.
    // Gives its index.
    int EndRow() { return m_RowCount++; }
    // Makes every field of the row DBNull: a row being filled that is given up.
    void ClearRow(int in_Row);

    // The bytes of a text field (String or CharArray) that the store keeps
    // as 8-bit text, each byte one character; nothing for any other field.
    // The bytes stay where they are while the store lives.
    std::optional<std::string_view> Latin1(int in_Row, int in_Column) const;

    class Column;

private:
    void Put(int in_Row, int in_Column, Value& io_Value);
    // SetLatin1 where the column has no place for the bytes as they are.
    void PutLatin1(int in_Row, int in_Column, DataType in_Kind, std::string_view in_Bytes);

    std::vector<std::unique_ptr<Column>> m_Columns;  // may be fewer than the table's columns
    // What each column of m_Columns keeps as such (Column::Holds), Object
    // for none yet: the bulk setters look here instead of asking the column.
    std::vector<DataType> m_Kinds;
    int m_RowCount = 0;
};

}  // namespace Orvane::Platform
