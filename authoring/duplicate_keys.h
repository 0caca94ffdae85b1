// The refusal of a save whose unique index would hold one key twice, as a
// host can act on it: the row whose key repeats, the index by the host's
// name for it, and the engine's words without the names a save builds its
// indices under.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <orvane/authoring/data_exception.h>
#include <orvane/authoring/data_index.h>
#include <orvane/platform/data_table.h>

namespace Orvane::Data {

// The first row of in_Table whose key in in_Index repeats the key of an
// earlier row, as the database compares the keys the save stores: texts
// without their trailing blanks (the engine's pad-space rule), numbers by
// their values (0 and -0 alike, 1.5 and 1.50 alike), everything else
// exactly; a key with a null in it repeats no other. Nothing when no key
// repeats or the index names a column the table lacks.
std::optional<int> FirstRepeatedKey(const Platform::DataTable& in_Table, const DataIndex& in_Index);

// in_Text with each name under which a save builds the index at position i
// of in_Indices ("IX$OV0_<attachment>_<i>") replaced by that descriptor's
// name, upper-cased as the database keeps it.
std::string WithUserIndexNames(std::string_view in_Text, const std::vector<std::shared_ptr<DataIndex>>* in_Indices);

// DataException(err_duplicate_key) for the save of in_Table with in_Indices
// that the database refused for a repeated key (in_EngineText: its words):
// the index the engine names, else the first unique descriptor over a
// repeated key; its first repeated row (-1 when none is found); the
// engine's words with the user's index names as the detail.
DataException DuplicateKeyFailure(const Platform::DataTable& in_Table,
                                  const std::vector<std::shared_ptr<DataIndex>>* in_Indices,
                                  std::string_view in_EngineText);

}  // namespace Orvane::Data
