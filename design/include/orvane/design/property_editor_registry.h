// Which editor and converter a property grid uses for a property of a type.
#pragma once

#include <orvane/design/export.h>

#include <orvane/design/type_converter.h>
#include <orvane/design/ui_type_editor.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace Orvane::ComponentModel::Design {

// The design-time tie of one property: the editor that a property grid runs
// for it and the converter that gives its text. Either may be missing.
struct ORVANE_DESIGN_EXPORT PropertyDesign {
    std::shared_ptr<UITypeEditor> Editor;      // the editor the grid runs, or null
    std::shared_ptr<TypeConverter> Converter;  // the converter of its text, or null
};

// Which editor and converter a property grid uses for a property of a type.
// This stands where the property would carry attributes, so that the
// descriptor classes themselves know nothing of the user interface.
class ORVANE_DESIGN_EXPORT PropertyEditorRegistry {
public:
    // The registry with the library's own ties: DataIndex::Columns to
    // ColumnSelector and ColumnConverter. Hosts may add their own.
    static PropertyEditorRegistry& Default();

    // Sets (or replaces) the tie of `property` of `type`.
    void Register(std::type_index type, std::string property, PropertyDesign design);

    // The tie of `property` of `type`; both members null when none is known.
    PropertyDesign Find(std::type_index type, std::string_view property) const;

private:
    std::map<std::pair<std::type_index, std::string>, PropertyDesign> m_Entries;
};

}  // namespace Orvane::ComponentModel::Design
