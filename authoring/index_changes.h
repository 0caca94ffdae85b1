// What a save may change about the indices of the table it replaces,
// checked before it writes anything.
#pragma once

#include <memory>
#include <vector>

#include <orvane/authoring/data_index.h>
#include <orvane/platform/string.h>

namespace Orvane::Data {

class StatementRunner;

// Reads the indices of the existing table in_Table and raises DataException
// for a save that it must not run: err_cant_begin_saving when an index
// belongs to a constraint (the save would drop it) or the indices cannot be
// read; err_invalid_data_in_index, with the descriptor's position, for a
// descriptor that names an index of the table with the other direction
// (the index would be made again the other way round).
void CheckIndexChanges(const StatementRunner& in_Runner, const Platform::String& in_Table,
                       const std::vector<std::shared_ptr<DataIndex>>* in_Indices);

}  // namespace Orvane::Data
