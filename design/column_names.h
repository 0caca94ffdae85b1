// The column list that the column editor and converter read out of a property value.
#pragma once

#include <orvane/authoring/data_index.h>

#include <any>
#include <memory>

namespace Orvane::ComponentModel::Design {

// The value that the column editor and converter work on: the column list of
// an index descriptor, shared with the descriptor.
using ColumnNames = std::shared_ptr<Data::DataIndex::StringList>;

// The column list held in a property value: null for an empty value or a
// missing list. A value of any other type raises
// Platform::InvalidCastException with a message that names `in_User`.
ColumnNames ColumnNamesOf(const std::any& value, const char* in_User);

}  // namespace Orvane::ComponentModel::Design
