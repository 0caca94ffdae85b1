// The CREATE INDEX statement of an index descriptor, under its own or a temporary name.
#pragma once

#include <orvane/authoring/data_index.h>
#include "authoring/sql_text.h"

namespace Orvane::Data {

// "CREATE [UNIQUE ][DESCENDING ]INDEX name ON table (col, ...)": the statement that makes
// the index a descriptor describes, on the given table.
SqlText IndexStatement(const DataIndex& in_Index, const Platform::String& in_Table);
// The same index under another name (a save builds the new indices under
// temporary names while the old table still holds the real ones).
SqlText IndexStatement(const DataIndex& in_Index, const Platform::String& in_Name, const Platform::String& in_Table);

}  // namespace Orvane::Data
