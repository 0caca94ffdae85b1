#include "design_test_support.h"

#include <orvane/authoring/data_index.h>
#include <orvane/design/column_converter.h>
#include <orvane/design/property_editor_registry.h>
#include <orvane/platform/exceptions.h>

#include <gtest/gtest.h>

namespace Platform = Orvane::Platform;

namespace DesignTest {
namespace {

TEST(ColumnConverterTest, GivesTheNumberOfColumnsWithoutSingular) {
    const ColumnConverter converter;
    struct Case {
        std::any value;
        Platform::String text;
    };
    const Case cases[] = {
        {MakeNames({u"A", u"B", u""}), u"3 columns"},
        {MakeNames({u"ID"}), u"1 columns"},
        {MakeNames({}), u"0 columns"},
        {ColumnNames(), u"0 columns"},
    };
    for (const Case& c : cases) {
        const std::any text = converter.ConvertTo(nullptr, nullptr, c.value, StringType);
        EXPECT_EQ(std::any_cast<Platform::String>(text), c.text);
        EXPECT_EQ(converter.ConvertToString(nullptr, c.value), c.text);
    }
}

TEST(ColumnConverterTest, LeavesOtherConversionsToTheBase) {
    const ColumnConverter converter;
    const ColumnNames names = MakeNames({u"ID"});
    const std::any same = converter.ConvertTo(nullptr, nullptr, std::any(names), typeid(ColumnNames));
    EXPECT_EQ(std::any_cast<ColumnNames>(same), names);
    EXPECT_THROW(converter.ConvertTo(nullptr, nullptr, std::any(names), typeid(int)), Platform::InvalidCastException);
    EXPECT_THROW(converter.ConvertToString(nullptr, std::any(7)), Platform::InvalidCastException);

    const TypeConverter base;
    EXPECT_EQ(base.ConvertToString(nullptr, std::any()), u"");
    EXPECT_EQ(base.ConvertToString(nullptr, std::any(Platform::String(u"text"))), u"text");
}

TEST(PropertyEditorRegistryTest, TiesDataIndexColumnsToTheColumnEditorAndConverter) {
    const PropertyEditorRegistry& registry = PropertyEditorRegistry::Default();
    const PropertyDesign columns = registry.Find(typeid(Orvane::Data::DataIndex), "Columns");
    EXPECT_NE(dynamic_cast<ColumnSelector*>(columns.Editor.get()), nullptr);
    EXPECT_NE(dynamic_cast<ColumnConverter*>(columns.Converter.get()), nullptr);

    for (const char* other : {"Name", "Unique", "columns"}) {
        SCOPED_TRACE(other);
        const PropertyDesign none = registry.Find(typeid(Orvane::Data::DataIndex), other);
        EXPECT_EQ(none.Editor, nullptr);
        EXPECT_EQ(none.Converter, nullptr);
    }
    EXPECT_EQ(registry.Find(typeid(int), "Columns").Editor, nullptr);
}

}  // namespace
}  // namespace DesignTest
