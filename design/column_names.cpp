// Reading the column list out of a property value, refusing a value of another type.
#include "design/column_names.h"

#include <orvane/platform/exceptions.h>

#include <string>

namespace Orvane::ComponentModel::Design {

ColumnNames ColumnNamesOf(const std::any& value, const char* in_User) {
    if (!value.has_value()) {
        return nullptr;
    }
    if (const ColumnNames* names = std::any_cast<ColumnNames>(&value)) {
        return *names;
    }
    throw Platform::InvalidCastException(std::string(in_User) + ": the value is not a list of column names");
}

}  // namespace Orvane::ComponentModel::Design
