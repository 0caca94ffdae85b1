#include "platform/data_column.h"

namespace Platform {

DataColumn::DataColumn(String in_ColumnName, Platform::DataType in_Type)
    : m_ColumnName(std::move(in_ColumnName)), m_Type(in_Type) {}

}  // namespace Platform
