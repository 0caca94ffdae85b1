// The type vocabulary: catalog type name, SQL type name and value type,
// tied together by position. GAuthoring offers the same lists as its own
// members; the save's column list and the schema reader use these.
#pragma once

#include <array>
#include <cstdint>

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

// The value type that a load gives a column of the catalog type (with its
// sub type): the eight types above, and BOOLEAN as Boolean, DATE (its
// midnight) and TIME (on 0001-01-01) as DateTime, a text BLOB (sub type 1)
// as String; Object for every other type.
Platform::DataType CatalogValueType(const Platform::String& in_TypeName, int16_t in_SubType);

}  // namespace Orvane::Data::TypeVocabulary
