#include "window_driver.h"

#include "studio/main_window.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace StudioTest {

void Trigger(Studio::MainWindow& window, const char* action) {
    QAction* found = window.findChild<QAction*>(QString::fromLatin1(action));
    QVERIFY2(found != nullptr, action);
    QVERIFY2(found->isEnabled(), action);
    found->trigger();
}

void Click(QWidget& window, const char* button) {
    // A tool bar's button is its action.
    if (auto* action = window.findChild<QAction*>(QString::fromLatin1(button))) {
        QVERIFY2(action->isEnabled(), button);
        action->trigger();
        return;
    }
    auto* found = window.findChild<QAbstractButton*>(QString::fromLatin1(button));
    QVERIFY2(found != nullptr, button);
    QTest::mouseClick(found, Qt::LeftButton);
}

void TypeCell(QTableView& view, int row, int column, const QString& text) {
    const QModelIndex index = view.model()->index(row, column);
    QVERIFY(index.isValid());
    view.setCurrentIndex(index);
    view.edit(index);
    // Editors of earlier edits linger, hidden, until their deferred deletion.
    QLineEdit* editor = nullptr;
    for (QLineEdit* candidate : view.viewport()->findChildren<QLineEdit*>()) {
        if (candidate->isVisible())
            editor = candidate;
    }
    QVERIFY2(editor != nullptr, "the cell opens no editor");
    editor->selectAll();
    // Key by key; a character beyond ASCII comes as the text of a key event,
    // as a keyboard layout delivers it.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(editor, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

QString CellText(QTableView& view, int row, int column) {
    return view.model()->index(row, column).data(Qt::EditRole).toString();
}

void ClickTable(Studio::MainWindow& window, const QString& name) {
    auto* list = window.findChild<QListWidget*>(QStringLiteral("TableList"));
    QVERIFY(list != nullptr);
    const auto items = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(name));
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

void ClickHeader(QTableView& view, int column) {
    QHeaderView* header = view.horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

void SelectCells(QTableView& view, int top, int left, int bottom, int right) {
    auto center = [&view](int row, int column) { return view.visualRect(view.model()->index(row, column)).center(); };
    view.scrollTo(view.model()->index(top, left));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, center(top, left));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, center(bottom, right));
}

namespace {

// Runs `action` on the widget that `find` gives once it is there and shown,
// looking every 10 ms.
void WhenShown(QWidget* (*find)(), std::function<void(QWidget&)> action, int triesLeft) {
    QTimer::singleShot(10, [find, action = std::move(action), triesLeft]() mutable {
        QWidget* widget = find();
        if (widget != nullptr && widget->isVisible())
            action(*widget);
        else if (triesLeft > 0)
            WhenShown(find, std::move(action), triesLeft - 1);
    });
}

}  // namespace

void WhenModalOpens(std::function<void(QWidget& dialog)> action, int triesLeft) {
    WhenShown(&QApplication::activeModalWidget, std::move(action), triesLeft);
}

void WhenPopupOpens(std::function<void(QWidget& popup)> action, int triesLeft) {
    WhenShown(&QApplication::activePopupWidget, std::move(action), triesLeft);
}

void ClickColumnEntry(QWidget& popup, const QString& name) {
    auto* list = popup.findChild<QListWidget*>(QStringLiteral("ColumnList"));
    QVERIFY(list != nullptr);
    const auto items = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(name));
    const QRect rect = list->visualItemRect(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 4, rect.center().y()));
}

void SaveScreenshot(QWidget& window, const QString& file, QWidget* popup) {
    QApplication::processEvents();  // layouts settle before the picture
    // The window, and an open popup drawn where it lies, also where it
    // reaches beyond the window.
    QRect area(QPoint(0, 0), window.size());
    QPoint offset;
    if (popup != nullptr) {
        offset = popup->mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0));
        area = area.united(QRect(offset, popup->size()));
    }
    QImage image(area.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPixmap(-area.topLeft(), window.grab());
    if (popup != nullptr)
        painter.drawPixmap(offset - area.topLeft(), popup->grab());
    painter.end();
    QDir().mkpath(QStringLiteral(STUDIO_ARTIFACTS_DIR));
    const QString path = QStringLiteral(STUDIO_ARTIFACTS_DIR "/") + file;
    QVERIFY2(image.save(path), qPrintable(path));
}

}  // namespace StudioTest
