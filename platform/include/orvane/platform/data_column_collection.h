// The ordered columns of a data table.
#pragma once

#include <vector>

#include <orvane/platform/data_column.h>

namespace Orvane::Platform {

// The ordered columns of a data table.
class DataColumnCollection {
public:
    int Count() const { return static_cast<int>(m_Columns.size()); }

    // IndexOutOfRangeException outside 0 .. Count()-1.
    const DataColumn& operator[](int in_Index) const;
    DataColumn& operator[](int in_Index);

    // A column of exactly that name, or else the only one whose name matches
    // regardless of case; -1 when there is none (or the case-insensitive match
    // is ambiguous).
    int IndexOf(const String& in_Name) const;
    bool Contains(const String& in_Name) const { return IndexOf(in_Name) >= 0; }

    // Appends the column. A name that an existing column has already
    // (regardless of case) raises ArgumentException; nothing is added.
    void Add(DataColumn in_Column);

    auto begin() const { return m_Columns.begin(); }
    auto end() const { return m_Columns.end(); }

private:
    std::vector<DataColumn> m_Columns;
};

}  // namespace Orvane::Platform
