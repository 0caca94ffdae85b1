// The property-grid text of an index's column list: its number of entries.
#include <orvane/design/column_converter.h>

#include "design/column_names.h"

namespace Orvane::ComponentModel::Design {

std::any ColumnConverter::ConvertTo(ITypeDescriptorContext* context, const std::locale* culture, const std::any& value,
                                    std::type_index destinationType) const {
    if (destinationType != StringType) {
        return TypeConverter::ConvertTo(context, culture, value, destinationType);
    }
    const ColumnNames names = ColumnNamesOf(value, "ColumnConverter");
    const auto count = static_cast<int64_t>(names ? names->size() : 0);
    return Platform::String(Platform::ToString(count) + u" columns");
}

}  // namespace Orvane::ComponentModel::Design
