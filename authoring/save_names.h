// The names a save builds under. They follow fixed patterns, so that a save
// can refuse a table named like one of them and recovery can tell a name
// the library made from any other.
#pragma once

// An internal header (not installed); ORVANE_AUTHORING_EXPORT marks what the library's own
// tests and tool reach in a shared build.
#include <orvane/authoring/export.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <orvane/platform/string.h>

namespace Orvane::Data {

// The longest name the catalog holds.
inline constexpr size_t kMaxNameLength = 31;

// The temporary names a save of in_Table (upper case) may build the new
// table under, in the order tried: the table's name followed by "_NEW$OV0",
// then "_NEW$OV1" to "_NEW$OV9" where those fit in 31 characters, then
// "NEW$OV_" and the saving attachment's number (attachment numbers are not
// reused within a database, and one attachment runs one save at a time).
std::vector<Platform::String> TemporaryNameCandidates(const Platform::String& in_Table, int32_t in_Attachment);

// Whether a name (compared in upper case) has the shape of a temporary name
// of some save: a table of that name is never saved.
ORVANE_AUTHORING_EXPORT bool IsTemporaryName(std::u16string_view in_Name);
// Whether in_Temp is a name a save of in_Table builds under: the table's
// own name (a new table) or one of its temporary names.
bool IsTemporaryNameOf(const Platform::String& in_Temp, const Platform::String& in_Table);

// The name under which a save builds its index at in_Position while the old
// table still holds the real names.
Platform::String TemporaryIndexName(int32_t in_Attachment, size_t in_Position);
// Whether a name has the shape of such a temporary index name.
bool IsTemporaryIndexName(std::u16string_view in_Name);

}  // namespace Orvane::Data
