#pragma once

#include "authoring/data_index.h"
#include "authoring/sql_text.h"

namespace Orvane::Data {

// "CREATE [UNIQUE ]INDEX name ON table (col, ...)": the statement that makes
// the index a descriptor describes, on the given table.
SqlText IndexStatement(const DataIndex& in_Index, const Platform::String& in_Table);

}  // namespace Orvane::Data
