#pragma once

#include <memory>
#include <vector>

#include "platform/string.h"

namespace Orvane::Data {

// One index of a database table: its name, the indexed columns in key order
// and whether it is unique. The column list is shared, never copied: entries
// written through Columns() are what the descriptor holds.
class DataIndex {
public:
    using StringList = std::vector<Platform::String>;

    // A null list raises Platform::ArgumentNullException.
    DataIndex(Platform::String Name, std::shared_ptr<StringList> Columns, bool Unique);
    // The name, a new empty column list, not unique.
    explicit DataIndex(Platform::String Name);

    const Platform::String& Name() const { return _Name; }

    // The stored list itself.
    const std::shared_ptr<StringList>& Columns() const { return _Columns; }
    // A null list raises Platform::ArgumentNullException; the old list stays.
    void SetColumns(std::shared_ptr<StringList> Cols);

    bool Unique() const { return _Unique; }
    void SetUnique(bool in_Unique) { _Unique = in_Unique; }

    // "[NAME] (n)" for a unique index, "NAME (n)" otherwise; n is the length
    // of the column list, empty entries included.
    Platform::String ToString() const;

private:
    std::shared_ptr<StringList> _Columns;
    Platform::String _Name;
    bool _Unique = false;
};

}  // namespace Orvane::Data
