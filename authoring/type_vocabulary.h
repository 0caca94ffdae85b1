// The type vocabulary: catalog type name, SQL type name and value type,
// tied together by position. GAuthoring offers the same lists as its own
// members; the save's column list and the schema reader use these.
#pragma once

#include <array>

#include "platform/data_type.h"
#include "platform/string.h"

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
