// The ordered columns of a data table.
#pragma once

#include <orvane/platform/export.h>

#include <vector>

#include <orvane/platform/data_column.h>

namespace Orvane::Platform {

// The ordered columns of a data table.
class ORVANE_PLATFORM_EXPORT DataColumnCollection {
public:
    // The number of columns.
    int Count() const { return static_cast<int>(m_Columns.size()); }

    // IndexOutOfRangeException outside 0 .. Count()-1.
    const DataColumn& operator[](int in_Index) const;
    // The column at that position, to change it.
    DataColumn& operator[](int in_Index);

    // A column of exactly that name, or else the only one whose name matches
    // regardless of case; -1 when there is none (or the case-insensitive match
    // is ambiguous).
    int IndexOf(const String& in_Name) const;
    // Whether IndexOf finds a column of that name.
    bool Contains(const String& in_Name) const { return IndexOf(in_Name) >= 0; }

    // Appends the column. A name that an existing column has already
    // (regardless of case) raises ArgumentException; nothing is added.
    void Add(DataColumn in_Column);

    // The first column, for range-for.
    auto begin() const { return m_Columns.begin(); }
    // Past the last column.
    auto end() const { return m_Columns.end(); }

private:
    std::vector<DataColumn> m_Columns;
};

}  // namespace Orvane::Platform
