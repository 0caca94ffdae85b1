// The type converter that shows an index's column list in a property grid by its number of entries.
#pragma once

#include <orvane/design/export.h>

#include <orvane/design/type_converter.h>

namespace Orvane::ComponentModel::Design {

// The text of an index descriptor's column list in a property grid: its
// number of entries, as in "3 columns" (also "1 columns" and "0 columns").
class ORVANE_DESIGN_EXPORT ColumnConverter : public TypeConverter {
public:
    // To text, `value` must be a column list (ColumnNames; an empty value or a
    // missing list counts as no entries), else Platform::InvalidCastException.
    // Other destinations are the base converter's.
    std::any ConvertTo(ITypeDescriptorContext* context, const std::locale* culture, const std::any& value,
                       std::type_index destinationType) const override;
};

}  // namespace Orvane::ComponentModel::Design
