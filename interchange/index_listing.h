// The listing of a table's indices that the indices command prints: name,
// key, and what kind of index each one is.
#pragma once

#include "interchange/output_format.h"

#include <orvane/authoring/data_index.h>

#include <memory>
#include <vector>

namespace Orvane::Interchange {

// One row per index: INDEX, UNIQUE ("yes"/"no"), COLUMNS (the key's columns
// in order, empty for an expression index), EXPRESSION (the source of the
// expression of an index computed by one, empty otherwise), ORDER
// ("ascending"/"descending"), ACTIVE ("yes"/"no": the engine keeps an
// inactive index but does not use it) and CONSTRAINT ("primary key",
// "foreign key", "unique", empty for an index of its own).
Grid IndexGrid(const std::vector<std::shared_ptr<Orvane::Data::DataIndex>>& indices);

}  // namespace Orvane::Interchange
