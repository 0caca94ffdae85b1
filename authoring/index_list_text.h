// The index definitions of a save as one text, which the save record keeps until the swap makes the indices.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <orvane/authoring/data_index.h>
#include <orvane/platform/string.h>

namespace Orvane::Data {

// The index definitions of a save as one text, kept in its record until the
// swap creates them on the table: "U NAME (A, B);N OTHER (C);ND LAST (D)",
// U for a unique index, N for another, followed by D for a descending one.
// Nothing when a name is not a plain identifier or an index has no columns.
std::optional<Platform::String> IndexListText(const std::vector<std::shared_ptr<DataIndex>>& in_Indices);

// The definitions read back from such a text. The text comes from the
// database and will become statements, so anything that is not exactly what
// IndexListText writes gives nothing.
std::optional<std::vector<std::shared_ptr<DataIndex>>> ParseIndexListText(const Platform::String& in_Text);

}  // namespace Orvane::Data
