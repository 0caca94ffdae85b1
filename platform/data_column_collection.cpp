// The ordered columns of a data table, found by position or by name.
#include <orvane/platform/data_column_collection.h>

#include <orvane/platform/exceptions.h>

namespace Orvane::Platform {

namespace {

[[noreturn]] void NoColumn(int in_Index) {
    throw IndexOutOfRangeException("Cannot find column " + std::to_string(in_Index) + ".");
}

}  // namespace

const DataColumn& DataColumnCollection::operator[](int in_Index) const {
    if (in_Index < 0 || in_Index >= Count()) {
        NoColumn(in_Index);
    }
    return m_Columns[static_cast<size_t>(in_Index)];
}

DataColumn& DataColumnCollection::operator[](int in_Index) {
    if (in_Index < 0 || in_Index >= Count()) {
        NoColumn(in_Index);
    }
    return m_Columns[static_cast<size_t>(in_Index)];
}

int DataColumnCollection::IndexOf(const String& in_Name) const {
    int caseInsensitive = -1;
    int matches = 0;
    for (int i = 0; i < Count(); ++i) {
        const String& name = m_Columns[static_cast<size_t>(i)].ColumnName();
        if (name == in_Name) {
            return i;
        }
        if (EqualsIgnoreCase(name, in_Name)) {
            caseInsensitive = i;
            ++matches;
        }
    }
    return matches == 1 ? caseInsensitive : -1;
}

void DataColumnCollection::Add(DataColumn in_Column) {
    for (const DataColumn& c : m_Columns) {
        if (EqualsIgnoreCase(c.ColumnName(), in_Column.ColumnName())) {
            throw ArgumentException(u"A column named '" + in_Column.ColumnName() +
                                    u"' already belongs to this DataTable.");
        }
    }
    m_Columns.push_back(std::move(in_Column));
}

}  // namespace Orvane::Platform
