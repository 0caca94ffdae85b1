// The index descriptors a table is saved with, in order.
#pragma once

#include <orvane/authoring/export.h>

#include <memory>
#include <vector>

#include <orvane/authoring/data_index.h>

namespace Orvane::Collections {

// An ordered list of index descriptors. Descriptors are found by identity
// (the same object), never by equal contents.
class ORVANE_AUTHORING_EXPORT DataIndexCollection {
public:
    // A shared index descriptor.
    using Pointer = std::shared_ptr<Orvane::Data::DataIndex>;

    DataIndexCollection() = default;

    // The number of descriptors.
    int Count() const { return static_cast<int>(m_List.size()); }

    // Platform::ArgumentOutOfRangeException outside 0 .. Count()-1.
    const Pointer& Item(int index) const;
    // Same as Item().
    const Pointer& operator[](int index) const { return Item(index); }
    // Out of range: ArgumentOutOfRangeException; null: ArgumentNullException.
    void SetItem(int index, Pointer value);

    // Null: ArgumentNullException.
    void Add(Pointer Index);
    // Removes the first occurrence of that object. Null: ArgumentNullException;
    // not in the collection: ArgumentException, nothing removed.
    void Remove(const Pointer& Index);
    // Position of that object, or -1.
    int IndexOf(const Pointer& Index) const;
    // Whether that object is in the collection.
    bool Contains(const Pointer& Index) const { return IndexOf(Index) >= 0; }

    // Removes every descriptor.
    void Clear() { m_List.clear(); }
    // Out of range: ArgumentOutOfRangeException.
    void RemoveAt(int index);

    // The first descriptor, for range-for.
    auto begin() const { return m_List.begin(); }
    // Past the last descriptor.
    auto end() const { return m_List.end(); }

private:
    void CheckIndex(int index) const;

    std::vector<Pointer> m_List;
};

}  // namespace Orvane::Collections
