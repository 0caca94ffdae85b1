// The window's questions, answered through the real dialogs: Cancel (or
// Escape, or No) on every question changes nothing and asks nothing again;
// a table loads only when the user asks for it (a click, or Enter in the
// table list), never on open, on a key that moves through the list, or when
// the list takes the focus.
#include "studio_fixture.h"
#include "window_driver.h"

#include "studio/grid_panel.h"
#include "studio/main_window.h"
#include "studio/message_banner.h"
#include "studio/table_document.h"
#include "studio/user_dialogs.h"

#include <orvane/authoring/gauthoring.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace StudioTest;

namespace {

// What the window holds, to compare before and after a cancelled question.
QString StateOf(Studio::MainWindow& window) {
    QStringList tables;
    auto* list = window.findChild<QListWidget*>(QStringLiteral("TableList"));
    for (int i = 0; i < list->count(); ++i)
        tables.append(list->item(i)->text());
    Studio::TableDocument* document = window.Document();
    return QStringLiteral("%1 | %2 | %3 rows | %4 | %5")
        .arg(window.windowTitle(), document ? document->Name() : QStringLiteral("-"))
        .arg(document ? document->Table().Rows().Count() : -1)
        .arg(document && document->Modified() ? QStringLiteral("modified") : QStringLiteral("unmodified"),
             tables.join(QLatin1Char(',')));
}

// Cancels the dialog as a user does: its Cancel (or No) button, else Escape.
void CancelDialog(QWidget& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        QAbstractButton* cancel = box->button(QMessageBox::Cancel);
        if (cancel == nullptr)
            cancel = box->button(QMessageBox::No);
        QVERIFY2(cancel != nullptr, qPrintable(box->text()));
        QTest::mouseClick(cancel, Qt::LeftButton);
        return;
    }
    if (qobject_cast<QFileDialog*>(&dialog) == nullptr) {
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel)) {
                QTest::mouseClick(cancel, Qt::LeftButton);
                return;
            }
        }
    }
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

}  // namespace

class QuestionsTest : public StudioFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpCase(); }
    void init() { SetUp(std::make_unique<Studio::UserDialogs>()); }
    void cleanup() { TearDown(); }

    void CancelOnEveryQuestionChangesNothingAndAsksNothingAgain();
    void ATableLoadsOnlyWhenTheUserAsksForIt();
    void SavingWhenAskedThenGoesOnWithWhatTheUserDid();

private:
    // Opens the file through the real file dialog.
    void OpenThroughTheFileDialog(const QString& path);
    // Runs the action, cancels the question it asks, and checks that the
    // window is as it was and that no question comes back.
    void CancelEveryQuestionOf(const std::function<void()>& action, const QString& what);
};

void QuestionsTest::OpenThroughTheFileDialog(const QString& path) {
    bool asked = false;
    WhenModalOpens([&](QWidget& dialog) {
        asked = true;
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name != nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    Trigger(*m_Window, "actionOpenDatabase");
    QVERIFY(asked);
    QVERIFY2(m_Window->Session() != nullptr, qPrintable(m_Window->Banner().text()));
}

void QuestionsTest::CancelEveryQuestionOf(const std::function<void()>& action, const QString& what) {
    const QString before = StateOf(*m_Window);
    int asked = 0;
    WhenModalOpens([&](QWidget& dialog) {
        ++asked;
        CancelDialog(dialog);
    });
    action();
    QVERIFY2(asked == 1, qPrintable(what));
    // Nothing comes back: not when the events run on, nor when the table
    // list takes the focus again.
    m_Window->findChild<QListWidget*>(QStringLiteral("TableList"))->setFocus();
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(20);
        QVERIFY2(QApplication::activeModalWidget() == nullptr, qPrintable(what + ": a question came back"));
    }
    QCOMPARE(StateOf(*m_Window), before);
}

void QuestionsTest::CancelOnEveryQuestionChangesNothingAndAsksNothingAgain() {
    MakeNumberedTable(Path(QStringLiteral("two.fdb")), QStringLiteral("FIRST"), 3);
    OpenThroughTheFileDialog(Path(QStringLiteral("two.fdb")));
    if (QTest::currentTestFailed())
        return;
    ClickTable(*m_Window, QStringLiteral("FIRST"));
    QVERIFY(m_Window->Document() != nullptr);
    TypeCell(View(), 0, 1, QStringLiteral("changed"));
    QVERIFY(m_Window->Document()->Modified());

    // The unsaved changes: each operation that would drop them asks once,
    // and its Cancel keeps everything.
    const struct {
        const char* what;
        std::function<void()> action;
    } dropping[] = {
        {"New table", [&] { Trigger(*m_Window, "actionNewTable"); }},
        {"Revert to the file", [&] { Trigger(*m_Window, "actionRevertTable"); }},
        {"Open database", [&] { Trigger(*m_Window, "actionOpenDatabase"); }},
        {"Close database", [&] { Trigger(*m_Window, "actionCloseDatabase"); }},
        {"Import CSV", [&] { Trigger(*m_Window, "actionImportCsv"); }},
        {"New database", [&] { Trigger(*m_Window, "actionNewDatabase"); }},
        {"Quit", [&] { Trigger(*m_Window, "actionQuit"); }},
        {"closing the window", [&] { m_Window->close(); }},
    };
    for (const auto& entry : dropping) {
        CancelEveryQuestionOf(entry.action, QString::fromLatin1(entry.what));
        QVERIFY(m_Window->isVisible());
    }

    // The questions of the operations themselves, with no change at stake.
    m_Window->Document()->MarkSaved();
    const struct {
        const char* what;
        std::function<void()> action;
    } asking[] = {
        {"the name of a new table", [&] { Trigger(*m_Window, "actionNewTable"); }},
        {"the file to open", [&] { Trigger(*m_Window, "actionOpenDatabase"); }},
        {"the file to create", [&] { Trigger(*m_Window, "actionNewDatabase"); }},
        {"the server database", [&] { Trigger(*m_Window, "actionOpenServerDatabase"); }},
        {"the CSV to import", [&] { Trigger(*m_Window, "actionImportCsv"); }},
        {"the CSV to export to", [&] { Trigger(*m_Window, "actionExportCsv"); }},
        {"the image to open", [&] { Trigger(*m_Window, "actionOpenImage"); }},
        {"deleting the table", [&] { Trigger(*m_Window, "actionDeleteTable"); }},
        {"a new column", [&] { Click(*m_Window, "AddColumn"); }},
        {"renaming a column",
         [&] {
             View().setCurrentIndex(View().model()->index(0, 1));
             Click(*m_Window, "RenameColumn");
         }},
        {"a new index", [&] { Click(*m_Window, "AddIndex"); }},
    };
    for (const auto& entry : asking)
        CancelEveryQuestionOf(entry.action, QString::fromLatin1(entry.what));
    // The user and password of a server database: the path is answered,
    // the login cancelled.
    const QString before = StateOf(*m_Window);
    WhenModalOpens([this](QWidget& dialog) {
        auto* path = dialog.findChild<QLineEdit*>();
        path->setText(QStringLiteral("localhost:/srv/data/shop.fdb"));
        QTest::keyClick(path, Qt::Key_Return);
        WhenModalOpens([this](QWidget& login) {
            QTest::keyClicks(login.findChildren<QLineEdit*>().at(1), QStringLiteral("secret"));
            SaveScreenshot(*m_Window, QStringLiteral("server_login.png"), &login);
            CancelDialog(login);
        });
    });
    Trigger(*m_Window, "actionOpenServerDatabase");
    QTest::qWait(50);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(StateOf(*m_Window), before);
    SaveScreenshot(*m_Window, QStringLiteral("questions_cancelled.png"));
}

void QuestionsTest::ATableLoadsOnlyWhenTheUserAsksForIt() {
    MakeNumberedTable(Path(QStringLiteral("list.fdb")), QStringLiteral("ALPHA"), 2);
    {
        Orvane::Data::GAuthoring more(Path(QStringLiteral("list.fdb")).toStdU16String());
        Orvane::Platform::DataTable table(u"BETA");
        table.Columns().Add(Orvane::Platform::DataColumn(u"N", Orvane::Platform::DataType::Int32));
        more.Save(table, nullptr);
    }
    OpenThroughTheFileDialog(Path(QStringLiteral("list.fdb")));
    if (QTest::currentTestFailed())
        return;
    // Open, focused, walked through with the keys: nothing loads.
    QVERIFY(m_Window->Document() == nullptr);
    auto* list = m_Window->findChild<QListWidget*>(QStringLiteral("TableList"));
    list->setFocus();
    QTest::qWait(20);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home})
        QTest::keyClick(list, key);
    QVERIFY(m_Window->Document() == nullptr);
    // Enter loads the current table; a click loads another.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(m_Window->Document() != nullptr);
    QCOMPARE(m_Window->Document()->Name(), list->currentItem()->text());
    const QString first = m_Window->Document()->Name();
    const QString second = first == QStringLiteral("ALPHA") ? QStringLiteral("BETA") : QStringLiteral("ALPHA");
    ClickTable(*m_Window, second);
    QCOMPARE(m_Window->Document()->Name(), second);
    // A new table is not in the list: the list marks nothing, and taking
    // the focus again loads nothing.
    WhenModalOpens([](QWidget& dialog) {
        auto* name = dialog.findChild<QLineEdit*>();
        name->setText(QStringLiteral("NEWT"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    Trigger(*m_Window, "actionNewTable");
    QCOMPARE(m_Window->Document()->Name(), QStringLiteral("NEWT"));
    QVERIFY(list->selectedItems().isEmpty());
    list->setFocus();
    QTest::qWait(50);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(m_Window->Document()->Name(), QStringLiteral("NEWT"));
}

void QuestionsTest::SavingWhenAskedThenGoesOnWithWhatTheUserDid() {
    // Save in the question saves, and the operation the user chose goes on:
    // here the import, whose table is shown (not the first of the list).
    MakeNumberedTable(Path(QStringLiteral("save.fdb")), QStringLiteral("AAA"), 2);
    OpenThroughTheFileDialog(Path(QStringLiteral("save.fdb")));
    if (QTest::currentTestFailed())
        return;
    ClickTable(*m_Window, QStringLiteral("AAA"));
    TypeCell(View(), 1, 1, QStringLiteral("kept"));
    const QString csv = Path(QStringLiteral("zed.csv"));
    QVERIFY(WriteFile(csv, "X,Y\n1,a\n2,b\n"));
    int asked = 0;
    WhenModalOpens([&](QWidget& question) {
        ++asked;
        auto* box = qobject_cast<QMessageBox*>(&question);
        QVERIFY(box != nullptr);
        // Then the file to import and the table's name.
        WhenModalOpens([&](QWidget& files) {
            ++asked;
            files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(csv);
            WhenModalOpens([&](QWidget& name) {
                ++asked;
                QTest::keyClick(name.findChild<QLineEdit*>(), Qt::Key_Return);
            });
            QTest::keyClick(files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
        });
        QTest::mouseClick(box->button(QMessageBox::Save), Qt::LeftButton);
    });
    Trigger(*m_Window, "actionImportCsv");
    QCOMPARE(asked, 3);
    QVERIFY2(m_Window->Document() != nullptr, qPrintable(m_Window->Banner().text()));
    QCOMPARE(m_Window->Document()->Name(), QStringLiteral("ZED"));
    QCOMPARE(RowsInFile(Path(QStringLiteral("save.fdb")), QStringLiteral("AAA")), (QStringList{"1|row 1", "2|kept"}));
    QTest::qWait(50);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

int RunQuestionsTest(int argc, char** argv) {
    QuestionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "questions_test.moc"
