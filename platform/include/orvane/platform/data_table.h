// The platform's in-memory data table: columns and rows, as the host exchanges them with the library.
#pragma once

#include <orvane/platform/export.h>

#include <deque>
#include <memory>

#include <orvane/platform/data_column_collection.h>
#include <orvane/platform/data_row.h>

namespace Orvane::Platform {

// The rows that belong to one table, in the order they were added. Rows live
// in the collection: references to them stay valid while the table lives.
class ORVANE_PLATFORM_EXPORT DataRowCollection {
public:
    // The number of rows.
    int Count() const { return static_cast<int>(m_Rows.size()); }
    // IndexOutOfRangeException outside 0 .. Count()-1.
    const DataRow& operator[](int in_Index) const;
    // The row at that position, to change it.
    DataRow& operator[](int in_Index);

    // Appends a row made by this table's NewRow; a row of another table
    // raises ArgumentException.
    void Add(DataRow in_Row);

    // @{
    // The first row and the end past the last one, for range-for.
    auto begin() const { return m_Rows.begin(); }
    auto end() const { return m_Rows.end(); }
    auto begin() { return m_Rows.begin(); }
    auto end() { return m_Rows.end(); }
    // @}

    DataRowCollection();
    ~DataRowCollection();
    // @{
    // Takes over the other collection's rows.
    DataRowCollection(DataRowCollection&&) noexcept;
    DataRowCollection& operator=(DataRowCollection&&) noexcept;
    // @}

private:
    friend class DataTable;
    friend class RowAppender;
    // Counts the row that a row appender has stored into the store and puts
    // its place in the list.
    void AppendStoredRow();

    std::shared_ptr<const DataColumnCollection> m_Columns;
    std::unique_ptr<RowStore> m_Store;  // the fields of the rows below
    std::deque<DataRow> m_Rows;         // each refers to its row of m_Store
};

// An in-memory table: a name, ordered columns and rows. Columns may be added
// at any time; rows that exist already get DBNull in the new column.
// Movable (the moved-from table is left empty), not copyable.
class ORVANE_PLATFORM_EXPORT DataTable {
public:
    // An empty table of that name.
    explicit DataTable(String in_TableName = String());
    // @{
    // Takes over the other table, which is left empty.
    DataTable(DataTable&& in_Other) noexcept;
    DataTable& operator=(DataTable&& in_Other) noexcept;
    // @}
    DataTable(const DataTable&) = delete;
    DataTable& operator=(const DataTable&) = delete;

    // The table name.
    const String& TableName() const { return m_TableName; }
    // Renames the table.
    void SetTableName(String in_Name) { m_TableName = std::move(in_Name); }

    // @{
    // The columns, in order.
    DataColumnCollection& Columns() { return *m_Columns; }
    const DataColumnCollection& Columns() const { return *m_Columns; }
    // @}

    // A row laid out after the table's columns, all fields DBNull, not yet in
    // the table (Rows().Add puts it there).
    DataRow NewRow() const;

    // @{
    // The rows, in the order they were added.
    DataRowCollection& Rows() { return m_Rows; }
    const DataRowCollection& Rows() const { return m_Rows; }
    // @}

private:
    void Reset();

    String m_TableName;
    std::shared_ptr<DataColumnCollection> m_Columns;
    DataRowCollection m_Rows;
};

}  // namespace Orvane::Platform
