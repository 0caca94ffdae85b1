#include "design_test_support.h"

#include <orvane/authoring/data_index.h>
#include <orvane/design/editor_service_provider.h>
#include <orvane/design/type_descriptor_context.h>
#include <orvane/platform/exceptions.h>

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace Platform = Orvane::Platform;

namespace DesignTest {
namespace {

// Columns ID, NAME, CITY of the host's table and a descriptor to edit.
class ColumnSelectorTest : public ::testing::Test {
protected:
    std::vector<Entry> Shown() const { return service.shownEntries; }

    // Edits `value` through the scripted service and returns the new list.
    ColumnNames Edit(const ColumnNames& value) {
        const std::any result = editor.EditValue(&context, &provider, std::any(value));
        return std::any_cast<ColumnNames>(result);
    }

    Platform::DataColumnCollection table = MakeColumns({u"ID", u"NAME", u"CITY"});
    AvailableColumnsScope available{&table};
    Orvane::Data::DataIndex index{u"IDX_TEST"};
    TypeDescriptorContext context{&index};
    ScriptedEditorService service;
    EditorServiceProvider provider{&service};
    ColumnSelector editor;
};

TEST_F(ColumnSelectorTest, MissingPreconditionGivesTheSameListBackAndShowsNothing) {
    const ColumnNames value = MakeNames({u"NAME", u"ID"});
    TypeDescriptorContext noInstance;
    EditorServiceProvider noService;
    struct Case {
        const char* what;
        bool columnsSet;
        ITypeDescriptorContext* context;
        IServiceProvider* provider;
    };
    const Case cases[] = {
        {"available columns not set", false, &context, &provider},          {"no context", true, nullptr, &provider},
        {"context without instance", true, &noInstance, &provider},         {"no provider", true, &context, nullptr},
        {"provider without drop-down service", true, &context, &noService},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColumnSelector::SetAvailableColumns(c.columnsSet ? &table : nullptr);
        const std::any result = editor.EditValue(c.context, c.provider, std::any(value));
        EXPECT_EQ(std::any_cast<ColumnNames>(result), value) << "the very same list object";
        EXPECT_EQ(*value, (Orvane::Data::DataIndex::StringList{u"NAME", u"ID"}));
        EXPECT_EQ(service.shownCount, 0);
    }
}

TEST_F(ColumnSelectorTest, ListsIndexColumnsFirstThenTheOthersAndReturnsTheTickedOnes) {
    struct Case {
        const char* what;
        std::vector<Platform::String> value;
        std::vector<Entry> shown;
        std::vector<Platform::String> result;
    };
    const Case cases[] = {
        {"index columns in key order, then the rest in table order",
         {u"NAME", u"ID"},
         {{"NAME", true}, {"ID", true}, {"CITY", false}},
         {u"NAME", u"ID"}},
        {"a name that is no column is left out",
         {u"GHOST", u"CITY"},
         {{"CITY", true}, {"ID", false}, {"NAME", false}},
         {u"CITY"}},
        {"a name given twice is listed twice",
         {u"ID", u"ID"},
         {{"ID", true}, {"ID", true}, {"NAME", false}, {"CITY", false}},
         {u"ID", u"ID"}},
        {"an empty index lists every column unticked", {}, {{"ID", false}, {"NAME", false}, {"CITY", false}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ColumnNames value = MakeNames(c.value);
        const ColumnNames result = Edit(value);
        EXPECT_EQ(Shown(), c.shown);
        ASSERT_NE(result, nullptr);
        EXPECT_NE(result, value) << "a new list";
        EXPECT_EQ(*result, c.result);
        EXPECT_EQ(*value, c.value) << "the current list is not changed";
    }
}

TEST_F(ColumnSelectorTest, MovingATickedColumnToTheTopPutsItFirst) {
    service.SetScript([](ColumnSelectorForm& form) {
        ClickEntry(*form.ColumnList, 2);  // selects CITY and ticks it
        QTest::mouseClick(form.BtnReorderUp, Qt::LeftButton);
        QTest::mouseClick(form.BtnReorderUp, Qt::LeftButton);
    });
    const ColumnNames result = Edit(MakeNames({u"ID"}));
    EXPECT_EQ(*result, (Orvane::Data::DataIndex::StringList{u"CITY", u"ID"}));
}

TEST_F(ColumnSelectorTest, UntickingAColumnDropsIt) {
    service.SetScript([](ColumnSelectorForm& form) { ClickEntry(*form.ColumnList, 0); });
    const ColumnNames result = Edit(MakeNames({u"NAME", u"ID"}));
    EXPECT_EQ(*result, (Orvane::Data::DataIndex::StringList{u"ID"}));
}

TEST_F(ColumnSelectorTest, WidensForTheLongestUntickedNameOnly) {
    const Platform::String wide(40, u'W');
    const Platform::String narrow(40, u'i');
    // The list's inner width: 176 pixels less its single-line border.
    constexpr int clientWidth = 174;
    const auto widthFor = [](const Platform::String& longest) {
        const int w =
            QFontMetrics(ColumnSelectorForm().ColumnList->font()).horizontalAdvance(QString::fromStdU16String(longest));
        return std::max(208, 208 + w + 4 - clientWidth);
    };
    ASSERT_GT(widthFor(wide), 208) << "the wide name must not fit";

    struct Case {
        const char* what;
        Platform::DataColumnCollection columns;
        std::vector<Platform::String> value;
        int width;
    };
    const Case cases[] = {
        {"short names keep the width", MakeColumns({u"ID", u"NAME", u"CITY"}), {u"ID"}, 208},
        {"a long unticked name widens by its excess plus 4", MakeColumns({u"ID", wide}), {u"ID"}, widthFor(wide)},
        {"a long ticked name is not measured", MakeColumns({u"ID", wide}), {wide}, 208},
        {"of equally long names the first is measured", MakeColumns({u"ID", wide, narrow}), {}, widthFor(wide)},
        {"of equally long names the first is measured, narrow first",
         MakeColumns({u"ID", narrow, wide}),
         {},
         widthFor(narrow)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColumnSelector::SetAvailableColumns(&c.columns);
        service.shownCount = 0;
        Edit(MakeNames(c.value));
        EXPECT_EQ(service.shownCount, 1);
        EXPECT_EQ(service.shownWidth, c.width);
    }
}

TEST_F(ColumnSelectorTest, AValueThatIsNoColumnListIsRefused) {
    EXPECT_THROW(editor.EditValue(&context, &provider, std::any(42)), Platform::InvalidCastException);
    EXPECT_EQ(service.shownCount, 0);
}

TEST_F(ColumnSelectorTest, OffersADropDownWithoutPreview) {
    EXPECT_EQ(editor.GetEditStyle(&context), UITypeEditorEditStyle::DropDown);
    EXPECT_EQ(static_cast<int>(editor.GetEditStyle(nullptr)), 3);
    EXPECT_FALSE(editor.GetPaintValueSupported(&context));
}

}  // namespace
}  // namespace DesignTest
