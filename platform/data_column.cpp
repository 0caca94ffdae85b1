// The definition of one data-table column.
#include <orvane/platform/data_column.h>

namespace Orvane::Platform {

DataColumn::DataColumn(String in_ColumnName, Platform::DataType in_Type)
    : m_ColumnName(std::move(in_ColumnName)), m_Type(in_Type) {}

}  // namespace Orvane::Platform
