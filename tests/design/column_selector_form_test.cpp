#include "design_test_support.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace DesignTest {
namespace {

TEST(ColumnSelectorFormTest, StartsWithTheDesignedLayout) {
    ColumnSelectorForm form;
    EXPECT_EQ(form.objectName(), "ColumnSelectorForm");
    EXPECT_EQ(form.size(), QSize(208, 144));
    EXPECT_EQ(form.backgroundRole(), QPalette::Button);
    EXPECT_TRUE(form.autoFillBackground());

    struct Child {
        QWidget* widget;
        const char* name;
        QRect geometry;
    };
    const Child children[] = {
        {form.BtnReorderDown, "BtnReorderDown", QRect(180, 36, 23, 27)},
        {form.BtnReorderUp, "BtnReorderUp", QRect(180, 4, 23, 26)},
        {form.ColumnList, "ColumnList", QRect(0, 0, 176, 144)},
    };
    ASSERT_EQ(form.children().size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(children[i].name);
        EXPECT_EQ(form.children()[i], children[i].widget) << "added in this order";
        EXPECT_EQ(children[i].widget->objectName(), children[i].name);
        EXPECT_EQ(children[i].widget->geometry(), children[i].geometry);
    }

    EXPECT_EQ(form.ColumnList->frameShape(), QFrame::Box);
    EXPECT_EQ(form.ColumnList->frameWidth(), 1);
    EXPECT_EQ(form.ColumnList->ClientWidth(), 174);
    EXPECT_EQ(form.ColumnList->selectionMode(), QAbstractItemView::SingleSelection);

    for (QPushButton* button : {form.BtnReorderUp, form.BtnReorderDown}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_EQ(button->font().family(), "Arial");
        EXPECT_EQ(button->font().pointSize(), 9);
        EXPECT_FALSE(button->font().bold());
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->iconSize(), QSize(11, 13));
    }
    const QImage up = form.BtnReorderUp->icon().pixmap(11, 13).toImage();
    const QImage down = form.BtnReorderDown->icon().pixmap(11, 13).toImage();
    // The up arrow is narrow at the top, the down arrow at the bottom.
    EXPECT_EQ(qAlpha(up.pixel(5, 2)), 255);
    EXPECT_EQ(qAlpha(up.pixel(4, 2)), 0);
    EXPECT_EQ(qAlpha(down.pixel(4, 2)), 255);
    EXPECT_EQ(qAlpha(down.pixel(4, 10)), 0);

    // Tab order: list, up, down (the list's own parts in the chain aside).
    std::vector<QWidget*> order;
    QWidget* w = form.ColumnList;
    do {
        if (w == form.ColumnList || w == form.BtnReorderUp || w == form.BtnReorderDown)
            order.push_back(w);
        w = w->nextInFocusChain();
    } while (w != form.ColumnList);
    EXPECT_EQ(order, (std::vector<QWidget*>{form.ColumnList, form.BtnReorderUp, form.BtnReorderDown}));
}

TEST(ColumnSelectorFormTest, ResizingStretchesTheListAndMovesTheButtonsWithTheRightEdge) {
    ColumnSelectorForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.resize(300, 200);
    EXPECT_EQ(form.ColumnList->geometry(), QRect(0, 0, 268, 200));
    EXPECT_EQ(form.BtnReorderUp->geometry(), QRect(272, 4, 23, 26));
    EXPECT_EQ(form.BtnReorderDown->geometry(), QRect(272, 36, 23, 27));
    EXPECT_EQ(form.ColumnList->ClientWidth(), 266);
}

// A form whose list holds `entries`, shown on the screen unless asked not to.
std::unique_ptr<ColumnSelectorForm> FormWith(std::initializer_list<Entry> entries, bool show = true) {
    auto form = std::make_unique<ColumnSelectorForm>();
    for (const Entry& entry : entries)
        form->ColumnList->AddEntry(entry.text, entry.checked);
    if (show) {
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    return form;
}

TEST(ColumnSelectorFormTest, SelectionEnablesOnlyTheMovesThatStayInTheList) {
    struct Case {
        int entries;
        int selected;
        bool up;
        bool down;
    };
    const Case cases[] = {
        {3, 0, false, true}, {3, 1, true, true}, {3, 2, true, false}, {1, 0, false, false}, {3, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, selected " << c.selected);
        const auto form = FormWith({{"A", false}}, false);
        for (int i = 1; i < c.entries; ++i)
            form->ColumnList->AddEntry(QString(QChar(u'A' + i)), false);
        // Select something else first, so that the selection really changes.
        form->ColumnList->setCurrentRow(c.selected == 0 ? c.entries - 1 : 0);
        form->ColumnList->setCurrentRow(c.selected);
        if (c.selected < 0)
            form->ColumnList->clearSelection();
        EXPECT_EQ(form->BtnReorderUp->isEnabled(), c.up);
        EXPECT_EQ(form->BtnReorderDown->isEnabled(), c.down);
    }
}

TEST(ColumnSelectorFormTest, ReorderButtonsMoveTheSelectedEntryWithItsCheckState) {
    const auto form = FormWith({{"A", true}, {"B", false}, {"C", true}});
    form->ColumnList->setCurrentRow(2);

    QTest::mouseClick(form->BtnReorderUp, Qt::LeftButton);
    EXPECT_EQ(EntriesOf(*form->ColumnList), (std::vector<Entry>{{"A", true}, {"C", true}, {"B", false}}));
    EXPECT_EQ(form->ColumnList->SelectedRow(), 1);
    EXPECT_TRUE(form->BtnReorderUp->isEnabled());
    EXPECT_TRUE(form->BtnReorderDown->isEnabled());

    QTest::mouseClick(form->BtnReorderUp, Qt::LeftButton);
    EXPECT_EQ(EntriesOf(*form->ColumnList), (std::vector<Entry>{{"C", true}, {"A", true}, {"B", false}}));
    EXPECT_EQ(form->ColumnList->SelectedRow(), 0);
    EXPECT_FALSE(form->BtnReorderUp->isEnabled()) << "first entry";

    form->ColumnList->setCurrentRow(1);
    QTest::mouseClick(form->BtnReorderDown, Qt::LeftButton);
    EXPECT_EQ(EntriesOf(*form->ColumnList), (std::vector<Entry>{{"C", true}, {"B", false}, {"A", true}}));
    EXPECT_FALSE(form->BtnReorderDown->isEnabled()) << "last entry";
}

TEST(ColumnSelectorFormTest, AmongEntriesOfEqualTextTheSelectedOneMoves) {
    const auto form = FormWith({{"ID", true}, {"NAME", true}, {"ID", false}});
    form->ColumnList->setCurrentRow(2);
    QTest::mouseClick(form->BtnReorderUp, Qt::LeftButton);
    EXPECT_EQ(EntriesOf(*form->ColumnList), (std::vector<Entry>{{"ID", true}, {"ID", false}, {"NAME", true}}));
    EXPECT_EQ(form->ColumnList->SelectedRow(), 1);
}

TEST(ColumnSelectorFormTest, AClickAnywhereOnAnEntryTogglesItOnce) {
    const auto form = FormWith({{"ID", false}, {"NAME", true}});
    CheckedListWidget& list = *form->ColumnList;

    ClickEntry(list, 0);
    EXPECT_TRUE(list.IsChecked(0)) << "a click on the text ticks";
    EXPECT_EQ(list.SelectedRow(), 0);
    ClickEntry(list, 0);
    EXPECT_FALSE(list.IsChecked(0)) << "and another unticks";

    // A click on the check box itself toggles once, not twice.
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.rect = list.visualItemRect(list.item(1));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_FALSE(list.IsChecked(1));

    list.setFocus();
    list.setCurrentRow(1);
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_TRUE(list.IsChecked(1)) << "the space key toggles too";
}

TEST(ColumnSelectorFormTest, ColumnsChangedForEachTickAndMoveButNotForFilling) {
    ColumnSelectorForm form;
    QSignalSpy changes(&form, &ColumnSelectorForm::ColumnsChanged);
    form.ColumnList->AddEntry(QStringLiteral("ID"), true);
    form.ColumnList->AddEntry(QStringLiteral("NAME"), false);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(changes.count(), 0);

    ClickEntry(*form.ColumnList, 1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(form.ColumnList->CheckedEntries(), (QStringList{"ID", "NAME"}));
    QTest::mouseClick(form.BtnReorderUp, Qt::LeftButton);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(form.ColumnList->CheckedEntries(), (QStringList{"NAME", "ID"}));
}

}  // namespace
}  // namespace DesignTest
