// The data table and its row collection.
#include <orvane/platform/data_table.h>

#include <orvane/platform/exceptions.h>

#include <span>

#include "platform/row_store.h"

namespace Orvane::Platform {

namespace {

[[noreturn]] void NoRow(int in_Index) {
    throw IndexOutOfRangeException("There is no row at position " + std::to_string(in_Index) + ".");
}

}  // namespace

const DataRow& DataRowCollection::operator[](int in_Index) const {
    if (in_Index < 0 || in_Index >= Count()) {
        NoRow(in_Index);
    }
    return m_Rows[static_cast<size_t>(in_Index)];
}

DataRow& DataRowCollection::operator[](int in_Index) {
    if (in_Index < 0 || in_Index >= Count()) {
        NoRow(in_Index);
    }
    return m_Rows[static_cast<size_t>(in_Index)];
}

DataRowCollection::DataRowCollection() : m_Store(std::make_unique<RowStore>()) {}
DataRowCollection::~DataRowCollection() = default;
DataRowCollection::DataRowCollection(DataRowCollection&&) noexcept = default;
DataRowCollection& DataRowCollection::operator=(DataRowCollection&&) noexcept = default;

void DataRowCollection::Add(DataRow in_Row) {
    if (in_Row.m_Columns != m_Columns) {
        throw ArgumentException("This row already belongs to another table.");
    }
    // The fields move into the store; the row kept in the list refers to
    // them. Should the list fail to grow, the store has one row more than
    // the list, which no one reads.
    const int row = m_Store->Append(std::span<Value>(in_Row.m_Fields.get(), in_Row.m_FieldCount));
    m_Rows.emplace_back(DataRow::StoreKey(), m_Columns, m_Store.get(), row);
}

void DataRowCollection::AppendStoredRow() {
    // As in Add: should the list fail to grow, the store has a row more than
    // the list, which no one reads.
    const int row = m_Store->EndRow();
    m_Rows.emplace_back(DataRow::StoreKey(), m_Columns, m_Store.get(), row);
}

DataTable::DataTable(String in_TableName)
    : m_TableName(std::move(in_TableName)), m_Columns(std::make_shared<DataColumnCollection>()) {
    m_Rows.m_Columns = m_Columns;
}

DataTable::DataTable(DataTable&& in_Other) noexcept
    : m_TableName(std::move(in_Other.m_TableName)),
      m_Columns(std::move(in_Other.m_Columns)),
      m_Rows(std::move(in_Other.m_Rows)) {
    in_Other.Reset();
}

DataTable& DataTable::operator=(DataTable&& in_Other) noexcept {
    if (this != &in_Other) {
        m_TableName = std::move(in_Other.m_TableName);
        m_Columns = std::move(in_Other.m_Columns);
        m_Rows = std::move(in_Other.m_Rows);
        in_Other.Reset();
    }
    return *this;
}

void DataTable::Reset() {
    m_TableName.clear();
    m_Columns = std::make_shared<DataColumnCollection>();
    m_Rows.m_Columns = m_Columns;
    m_Rows.m_Rows.clear();
    m_Rows.m_Store = std::make_unique<RowStore>();
}

DataRow DataTable::NewRow() const { return DataRow(m_Columns); }

}  // namespace Orvane::Platform
