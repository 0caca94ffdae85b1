// The check before a save of what it would change about the table's indices: none of a constraint may go, and no
// index may keep its name with the other direction.
#include "authoring/index_changes.h"

#include "authoring/catalog_queries.h"
#include <orvane/authoring/data_exception.h>

namespace Orvane::Data {

void CheckIndexChanges(const StatementRunner& in_Runner, const Platform::String& in_Table,
                       const std::vector<std::shared_ptr<DataIndex>>* in_Indices) {
    std::vector<std::shared_ptr<DataIndex>> old;
    if (Catalog::ReadIndices(in_Runner, true, in_Table, old) != DBError::err_no_error) {
        throw DataException(DBError::err_cant_begin_saving);
    }
    for (const auto& index : old) {
        if (index->Constraint() != IndexConstraint::ic_none) {
            throw DataException(DBError::err_cant_begin_saving);
        }
    }
    if (in_Indices == nullptr) {
        return;
    }
    for (size_t i = 0; i < in_Indices->size(); ++i) {
        const auto& index = (*in_Indices)[i];
        if (index == nullptr) {
            continue;
        }
        for (const auto& existing : old) {
            if (Platform::EqualsIgnoreCase(existing->Name(), index->Name()) &&
                existing->Descending() != index->Descending()) {
                throw DataException(static_cast<int32_t>(i), DBError::err_invalid_data_in_index);
            }
        }
    }
}

}  // namespace Orvane::Data
