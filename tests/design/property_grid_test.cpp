#include "design_test_support.h"

#include <orvane/authoring/data_index.h>
#include <orvane/design/property_grid.h>
#include <orvane/platform/exceptions.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace Platform = Orvane::Platform;

namespace DesignTest {
namespace {

// Runs `action` on the open drop-down as soon as it is shown; gives up
// after about two seconds (the edit then returns on its own, unchanged).
void WhenDropDownOpens(std::function<void(QWidget& popup)> action, int triesLeft = 200) {
    QTimer::singleShot(10, [action = std::move(action), triesLeft]() mutable {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup != nullptr && popup->isVisible())
            action(*popup);
        else if (triesLeft > 0)
            WhenDropDownOpens(std::move(action), triesLeft - 1);
    });
}

// The grid with the drop-down drawn where it lies on the screen.
QImage GridWithDropDown(QWidget& grid, QWidget& popup) {
    const QPoint offset = popup.mapToGlobal(QPoint(0, 0)) - grid.mapToGlobal(QPoint(0, 0));
    const QRect area = QRect(QPoint(0, 0), grid.size()).united(QRect(offset, popup.size()));
    QImage image(area.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPixmap(-area.topLeft(), grid.grab());
    painter.drawPixmap(offset - area.topLeft(), popup.grab());
    return image;
}

class PropertyGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.SetSelectedObject(&index);
        grid.resize(320, 120);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    QString Text(const char* name) const { return grid.findChild<QLineEdit*>(name)->text(); }
    QToolButton* DropDownButton() const { return grid.findChild<QToolButton*>("ColumnsDropDown"); }

    Platform::DataColumnCollection table = MakeColumns({u"ID", u"NAME", u"CITY"});
    AvailableColumnsScope available{&table};
    Orvane::Data::DataIndex index{u"IDX_CUSTOMER", MakeNames({u"ID"}), false};
    PropertyGrid grid;
};

TEST_F(PropertyGridTest, ShowsTheDescriptorAndEditsUnique) {
    EXPECT_EQ(Text("NameValue"), "IDX_CUSTOMER");
    EXPECT_TRUE(grid.findChild<QLineEdit*>("NameValue")->isReadOnly());
    EXPECT_EQ(Text("ColumnsValue"), "1 columns");
    ASSERT_NE(DropDownButton(), nullptr);
    EXPECT_TRUE(DropDownButton()->isEnabled());

    auto* unique = grid.findChild<QCheckBox*>("UniqueValue");
    EXPECT_FALSE(unique->isChecked());
    QTest::mouseClick(unique, Qt::LeftButton, {}, QPoint(8, unique->height() / 2));
    EXPECT_TRUE(index.Unique());
}

TEST_F(PropertyGridTest, DropDownOpensUnderTheRowAndItsResultIsStored) {
    // Each way of closing the drop-down keeps what was ticked.
    struct Case {
        const char* how;
        std::function<void(PropertyGrid&, QWidget& popup)> close;
    };
    const Case cases[] = {
        {"Escape", [](PropertyGrid&, QWidget& popup) { QTest::keyClick(popup.focusWidget(), Qt::Key_Escape); }},
        {"click outside",
         [](PropertyGrid& grid, QWidget&) {
             // Through the window system, as a real click comes, so that
             // the popup sees it land outside.
             QWidget* name = grid.findChild<QLineEdit*>("NameValue");
             QTest::mouseClick(grid.windowHandle(), Qt::LeftButton, {}, name->mapTo(&grid, name->rect().center()));
         }},
        {"CloseDropDown", [](PropertyGrid& grid, QWidget&) { grid.EditorService().CloseDropDown(); }},
    };
    bool savedScreenshot = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        index.SetColumns(MakeNames({u"ID"}));
        grid.Refresh();
        bool opened = false;
        WhenDropDownOpens([&](QWidget& popup) {
            opened = true;
            EXPECT_EQ(popup.windowType(), Qt::Popup);
            QWidget* cell = grid.findChild<QWidget*>("ColumnsCell");
            EXPECT_EQ(popup.mapToGlobal(QPoint(0, 0)), cell->mapToGlobal(QPoint(0, cell->height())));
            auto* form = popup.findChild<ColumnSelectorForm*>();
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(EntriesOf(*form->ColumnList),
                      (std::vector<Entry>{{"ID", true}, {"NAME", false}, {"CITY", false}}));
            ClickEntry(*form->ColumnList, 2);
            if (!savedScreenshot) {
                QDir().mkpath(DESIGN_ARTIFACTS_DIR);
                const QString path = QStringLiteral(DESIGN_ARTIFACTS_DIR "/property_grid_dropdown.png");
                EXPECT_TRUE(GridWithDropDown(grid, popup).save(path)) << path.toStdString();
                savedScreenshot = true;
            }
            c.close(grid, popup);
            // A drop-down that failed to close would hold the test forever.
            QTimer::singleShot(2000, &grid, [this] {
                if (grid.EditorService().DropDownWindow() != nullptr) {
                    ADD_FAILURE() << "the drop-down did not close";
                    grid.EditorService().CloseDropDown();
                }
            });
        });
        QTest::mouseClick(DropDownButton(), Qt::LeftButton);

        EXPECT_TRUE(opened);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(grid.EditorService().DropDownWindow(), nullptr);
        EXPECT_EQ(*index.Columns(), (Orvane::Data::DataIndex::StringList{u"ID", u"CITY"}));
        EXPECT_EQ(Text("ColumnsValue"), "2 columns");
    }
}

TEST_F(PropertyGridTest, ValueChangedTellsOfEachChangeTheUserMakesAndOfNothingElse) {
    QSignalSpy changes(&grid, &PropertyGrid::ValueChanged);
    // Showing a descriptor, also one whose Unique differs, changes nothing.
    Orvane::Data::DataIndex other{u"IDX_OTHER", MakeNames({u"NAME"}), true};
    grid.SetSelectedObject(&other);
    grid.SetSelectedObject(&index);
    grid.Refresh();
    EXPECT_EQ(changes.count(), 0);

    auto* unique = grid.findChild<QCheckBox*>("UniqueValue");
    QTest::mouseClick(unique, Qt::LeftButton, {}, QPoint(8, unique->height() / 2));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.takeFirst().at(0).toString(), "Unique");

    // A drop-down closed with a new tick reports Columns; one closed as it
    // opened reports nothing.
    for (const bool tick : {true, false}) {
        SCOPED_TRACE(tick ? "ticked" : "unchanged");
        WhenDropDownOpens([&](QWidget& popup) {
            if (tick)
                ClickEntry(*popup.findChild<ColumnSelectorForm*>()->ColumnList, 1);
            grid.EditorService().CloseDropDown();
        });
        QTimer::singleShot(3000, &grid, [this] { grid.EditorService().CloseDropDown(); });
        grid.EditColumns();
        ASSERT_EQ(changes.count(), tick ? 1 : 0);
        if (tick) {
            EXPECT_EQ(changes.takeFirst().at(0).toString(), "Columns");
        }
    }
    EXPECT_EQ(*index.Columns(), (Orvane::Data::DataIndex::StringList{u"ID", u"NAME"}));
}

TEST(DropDownEditorServiceTest, RefusesANullOrSecondControlAndGivesTheControlBack) {
    QWidget owner;
    auto* control = new QLabel(QStringLiteral("content"), &owner);
    QLabel other;
    DropDownEditorService service(&owner);
    EXPECT_THROW(service.DropDownControl(nullptr), Platform::ArgumentNullException);

    bool refused = false;
    WhenDropDownOpens([&](QWidget& popup) {
        EXPECT_EQ(control->parentWidget(), &popup);
        try {
            service.DropDownControl(&other);
        } catch (const Platform::Exception&) {
            refused = true;
        }
        service.CloseDropDown();
    });
    QTimer::singleShot(3000, &owner, [&] { service.CloseDropDown(); });  // never hold the test forever
    service.DropDownControl(control);
    EXPECT_TRUE(refused);
    EXPECT_EQ(control->parentWidget(), &owner) << "handed back, not destroyed with the popup";
    EXPECT_EQ(service.DropDownWindow(), nullptr);
}

TEST_F(PropertyGridTest, WithoutAvailableColumnsNothingOpensAndTheListStays) {
    ColumnSelector::SetAvailableColumns(nullptr);
    const ColumnNames before = index.Columns();
    grid.EditColumns();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(index.Columns(), before);
    EXPECT_EQ(Text("ColumnsValue"), "1 columns");
}

}  // namespace
}  // namespace DesignTest
