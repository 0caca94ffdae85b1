// The registry of property editors and converters, with the index descriptor's column list built in.
#include <orvane/design/property_editor_registry.h>

#include <orvane/authoring/data_index.h>
#include <orvane/design/column_converter.h>
#include <orvane/design/column_selector.h>

namespace Orvane::ComponentModel::Design {

PropertyEditorRegistry& PropertyEditorRegistry::Default() {
    static PropertyEditorRegistry registry = [] {
        PropertyEditorRegistry builtIn;
        builtIn.Register(typeid(Data::DataIndex), "Columns",
                         {std::make_shared<ColumnSelector>(), std::make_shared<ColumnConverter>()});
        return builtIn;
    }();
    return registry;
}

void PropertyEditorRegistry::Register(std::type_index type, std::string property, PropertyDesign design) {
    m_Entries.insert_or_assign({type, std::move(property)}, std::move(design));
}

PropertyDesign PropertyEditorRegistry::Find(std::type_index type, std::string_view property) const {
    const auto found = m_Entries.find({type, std::string(property)});
    return found == m_Entries.end() ? PropertyDesign{} : found->second;
}

}  // namespace Orvane::ComponentModel::Design
