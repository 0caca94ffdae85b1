// One column of a data table: its name, its type and its settings.
#pragma once

#include <cstdint>

#include <orvane/platform/data_type.h>
#include <orvane/platform/string.h>

namespace Orvane::Platform {

// The definition of one column of a data table.
class DataColumn {
public:
    explicit DataColumn(String in_ColumnName, Platform::DataType in_Type = Platform::DataType::String);

    const String& ColumnName() const { return m_ColumnName; }
    void SetColumnName(String in_Name) { m_ColumnName = std::move(in_Name); }

    Platform::DataType GetDataType() const { return m_Type; }
    Platform::DataType DataType() const { return m_Type; }

    // -1 when unset. Recorded for the caller; assignment does not enforce it.
    int32_t MaxLength() const { return m_MaxLength; }
    void SetMaxLength(int32_t in_Length) { m_MaxLength = in_Length; }

    // Recorded for the caller; assignment does not enforce it.
    bool AllowDBNull() const { return m_AllowDBNull; }
    void SetAllowDBNull(bool in_Allow) { m_AllowDBNull = in_Allow; }

private:
    String m_ColumnName;
    Platform::DataType m_Type;
    int32_t m_MaxLength = -1;
    bool m_AllowDBNull = true;
};

}  // namespace Orvane::Platform
