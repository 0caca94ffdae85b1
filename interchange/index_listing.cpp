// The rows of the indices command, one per index descriptor.
#include "interchange/index_listing.h"

#include <orvane/platform/string.h>

namespace Platform = Orvane::Platform;

namespace Orvane::Interchange {

namespace {

using Orvane::Data::IndexConstraint;

std::string ConstraintText(IndexConstraint constraint) {
    switch (constraint) {
        case IndexConstraint::ic_primary_key: return "primary key";
        case IndexConstraint::ic_foreign_key: return "foreign key";
        case IndexConstraint::ic_unique: return "unique";
        case IndexConstraint::ic_none: break;
    }
    return "";
}

}  // namespace

Grid IndexGrid(const std::vector<std::shared_ptr<Orvane::Data::DataIndex>>& indices) {
    Grid grid{{"INDEX", "UNIQUE", "COLUMNS", "EXPRESSION", "ORDER", "ACTIVE", "CONSTRAINT"}, {}};
    for (const auto& index : indices) {
        std::string columns;
        for (const Platform::String& column : *index->Columns()) {
            columns += (columns.empty() ? "" : ", ") + Platform::ToUtf8(column);
        }
        grid.rows.push_back({
            GridCell{Platform::ToUtf8(index->Name())},
            GridCell{index->Unique() ? "yes" : "no"},
            GridCell{columns},
            GridCell{Platform::ToUtf8(Platform::Trim(index->Expression()))},
            GridCell{index->Descending() ? "descending" : "ascending"},
            GridCell{index->Active() ? "yes" : "no"},
            GridCell{ConstraintText(index->Constraint())},
        });
    }
    return grid;
}

}  // namespace Orvane::Interchange
