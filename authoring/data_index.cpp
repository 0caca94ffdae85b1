// The index descriptor: name, column list, uniqueness and what the catalog says about the index.
#include <orvane/authoring/data_index.h>

#include <orvane/platform/exceptions.h>

namespace Orvane::Data {

namespace {

std::shared_ptr<DataIndex::StringList> Required(std::shared_ptr<DataIndex::StringList> in_List) {
    if (!in_List) {
        throw Platform::ArgumentNullException("The column list of an index must not be null.");
    }
    return in_List;
}

}  // namespace

DataIndex::DataIndex(Platform::String Name, std::shared_ptr<StringList> Columns, bool Unique)
    : _Columns(Required(std::move(Columns))), _Name(std::move(Name)), _Unique(Unique) {}

DataIndex::DataIndex(Platform::String Name) : DataIndex(std::move(Name), std::make_shared<StringList>(), false) {}

void DataIndex::SetColumns(std::shared_ptr<StringList> Cols) { _Columns = Required(std::move(Cols)); }

Platform::String DataIndex::ToString() const {
    // Appended piece by piece: g++ 12 at -O3 warns (wrongly) about the
    // overlap of a literal prepended to a temporary string.
    Platform::String text;
    if (_Unique) {
        text.append(u"[").append(_Name).append(u"]");
    } else {
        text = _Name;
    }
    return text.append(u" (").append(Platform::ToString(static_cast<int64_t>(_Columns->size()))).append(u")");
}

}  // namespace Orvane::Data
