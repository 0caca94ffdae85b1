// The ordered collection of index descriptors, found by identity.
#include <orvane/authoring/data_index_collection.h>

#include <algorithm>
#include <string>

#include <orvane/platform/exceptions.h>

namespace Orvane::Collections {

namespace {

void CheckNotNull(const DataIndexCollection::Pointer& in_Index) {
    if (!in_Index) {
        throw Platform::ArgumentNullException("An index descriptor must not be null.");
    }
}

}  // namespace

void DataIndexCollection::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) {
        throw Platform::ArgumentOutOfRangeException("Index " + std::to_string(index) +
                                                    " is out of range; the collection holds " +
                                                    std::to_string(Count()) + " descriptors.");
    }
}

const DataIndexCollection::Pointer& DataIndexCollection::Item(int index) const {
    CheckIndex(index);
    return m_List[static_cast<size_t>(index)];
}

void DataIndexCollection::SetItem(int index, Pointer value) {
    CheckIndex(index);
    CheckNotNull(value);
    m_List[static_cast<size_t>(index)] = std::move(value);
}

void DataIndexCollection::Add(Pointer Index) {
    CheckNotNull(Index);
    m_List.push_back(std::move(Index));
}

void DataIndexCollection::Remove(const Pointer& Index) {
    CheckNotNull(Index);
    const int position = IndexOf(Index);
    if (position < 0) {
        throw Platform::ArgumentException(
            "Cannot remove the specified item because it was not found in the specified Collection.");
    }
    RemoveAt(position);
}

int DataIndexCollection::IndexOf(const Pointer& Index) const {
    if (!Index) {
        return -1;
    }
    const auto found = std::find(m_List.begin(), m_List.end(), Index);
    return found == m_List.end() ? -1 : static_cast<int>(found - m_List.begin());
}

void DataIndexCollection::RemoveAt(int index) {
    CheckIndex(index);
    m_List.erase(m_List.begin() + index);
}

}  // namespace Orvane::Collections
