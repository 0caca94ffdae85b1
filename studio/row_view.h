#pragma once

#include <orvane/platform/data_table.h>

#include <QString>

#include <vector>

namespace Studio {

class TaskProgress;

// Which rows of a table a grid shows, and in which order: sorted by one
// column (nulls first, numbers by value, dates in time order, text without
// regard to letter case, equal keys in the table's order), and filtered to
// the rows in which a text occurs (in any column, or in one), without
// regard to letter case, in the cells' exact texts.
struct ViewSpec {
    int sortColumn = -1;  // -1: the table's own order
    bool descending = false;
    QString filter;         // empty: every row
    int filterColumn = -1;  // -1: any column

    bool Identity() const { return sortColumn < 0 && filter.isEmpty(); }
    bool operator==(const ViewSpec&) const = default;
};

// The table's rows in the view's order, as positions in the table. Reports
// its progress and stops with OperationCancelled when asked (progress may
// be null).
std::vector<int> ViewRows(const Orvane::Platform::DataTable& table, const ViewSpec& spec, TaskProgress* progress);

// Whether the text occurs in the cell's exact text.
bool CellMatches(const Orvane::Platform::Value& value, const QString& filter);

}  // namespace Studio
