// The type vocabulary of GAuthoring's own members: catalog type name, SQL
// type name and value type, tied together by position, as GAuthoring has
// always offered them. What the library itself knows of a column type is
// the table of column kinds (column_kinds.h), which the catalog reader, the
// load, the save, the tool and the studio ask.
#pragma once

#include <array>

#include <orvane/platform/data_type.h>
#include <orvane/platform/string.h>

namespace Orvane::Data::TypeVocabulary {

extern const std::array<Platform::String, 8> kSystemTypesString;
extern const std::array<Platform::String, 8> kTypeStrings;
extern const std::array<Platform::DataType, 8> kTypes;

// The SQL type name of a value type; "UNKNOWN" when it has none.
Platform::String TypeToString(Platform::DataType type);
// The value type of a catalog type name (any letter case); Object when it
// has none.
Platform::DataType StringToType(const Platform::String& Str);

}  // namespace Orvane::Data::TypeVocabulary
