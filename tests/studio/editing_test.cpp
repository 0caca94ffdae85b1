// Editing as in a table editor: every edit (cells, rows, columns, index
// definitions) undone and redone, also across a save; the table reverted to
// the file; a 3 x 3 range pasted as tab-separated text and copied back; the
// Delete key, and NULL apart from the empty text. Keys go to the grid as a
// user presses them.
#include "studio_fixture.h"
#include "window_driver.h"

#include "studio/grid_panel.h"
#include "studio/index_panel.h"
#include "studio/main_window.h"
#include "studio/message_banner.h"
#include "studio/table_document.h"

#include <orvane/authoring/gauthoring.h>
#include <orvane/design/property_grid.h>
#include <orvane/platform/string.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTableView>
#include <QTest>

using namespace StudioTest;
namespace Platform = Orvane::Platform;

namespace {

// The document as one comparable text: columns, rows (NULL apart from the
// empty text) and index definitions.
QString Snapshot(const Studio::TableDocument& document) {
    QStringList lines;
    for (const Platform::DataColumn& column : document.Table().Columns())
        lines.append(QString::fromStdU16String(column.ColumnName() + u" " + Platform::DataTypeName(column.DataType())));
    for (const Platform::DataRow& row : document.Table().Rows()) {
        QStringList fields;
        for (const Platform::Value& value : row.ItemArray())
            fields.append(value.IsNull()
                              ? QStringLiteral("<null>")
                              : QLatin1Char('\'') + QString::fromStdU16String(value.ToString()) + QLatin1Char('\''));
        lines.append(fields.join(QLatin1Char('|')));
    }
    for (const auto& index : document.Indices()) {
        QString line = QString::fromStdU16String(index->ToString()) + QLatin1Char(':');
        for (const auto& column : *index->Columns())
            line += QLatin1Char(' ') + QString::fromStdU16String(column);
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

class EditingTest : public StudioFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpCase(); }
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void EveryEditIsUndoneAndRedoneAlsoAcrossASave();
    void RevertGivesTheTableAsTheFileHasIt();
    void ARangePastesAllOrNothingAndCopiesBack();
    void DeleteSetsNullWhichDiffersFromTheEmptyText();
    void EveryKindIsEditedOrShownReadOnlyWithTheReason();

private:
    // Presses a key on the grid, which has the focus, as a user does.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Presses the platform's keys for a standard action (undo, redo, copy).
    void Press(QKeySequence::StandardKey action);
    Studio::TableDocument& Document() { return *m_Window->Document(); }
};

void EditingTest::Press(int key, Qt::KeyboardModifiers modifiers) {
    m_Window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_Window.get()));
    View().setFocus();
    QTest::keyClick(&View(), static_cast<Qt::Key>(key), modifiers);
}

void EditingTest::Press(QKeySequence::StandardKey action) {
    const QKeyCombination keys = QKeySequence(action)[0];
    Press(keys.key(), keys.keyboardModifiers());
}

void EditingTest::EveryEditIsUndoneAndRedoneAlsoAcrossASave() {
    MakePeopleTable();
    if (QTest::currentTestFailed())
        return;
    Trigger(*m_Window, "actionSaveTable");
    QVERIFY(!Document().Modified());
    const QString file = Path(QStringLiteral("people.fdb"));
    QStringList states{Snapshot(Document())};
    auto select = [this](int row, int column) { View().setCurrentIndex(View().model()->index(row, column)); };

    // One edit of every kind, each a step of its own.
    const std::function<void()> edits[] = {
        [&] { TypeCell(View(), 0, 1, QStringLiteral("Ann")); },
        [&] { Click(*m_Window, "AddRow"); },
        [&] { TypeCell(View(), 3, 0, QStringLiteral("4")); },
        [&] {
            m_Dialogs->columns = {{QStringLiteral("age"), QStringLiteral("SMALLINT")}};
            Click(*m_Window, "AddColumn");
        },
        [&] {
            select(0, 2);
            m_Dialogs->columns = {{QStringLiteral("town"), QStringLiteral("VARCHAR(20)")}};
            Click(*m_Window, "RenameColumn");
        },
        [&] {
            select(0, 3);
            m_Dialogs->columns = {{QStringLiteral("AGE"), QStringLiteral("INTEGER")}};
            Click(*m_Window, "RetypeColumn");
        },
        [&] { DefineUniqueIndex(QStringLiteral("IDX_PEOPLE_TOWN"), QStringLiteral("TOWN")); },
        [&] {
            m_Window->Grid().SelectRow(1);
            Click(*m_Window, "RemoveRows");
        },
        [&] { Click(*m_Window, "RemoveIndex"); },
        [&] {
            select(0, 3);
            Click(*m_Window, "RemoveColumn");
        },
    };
    for (const auto& edit : edits) {
        edit();
        QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
        const QString state = Snapshot(Document());
        QVERIFY2(state != states.back(), qPrintable(state));
        states.append(state);
    }
    // The index definition took two steps (added, then made unique), its
    // column list one more: each is undone on its own.
    const int steps = Document().History().count();
    QVERIFY2(steps >= static_cast<int>(std::size(edits)), qPrintable(QString::number(steps)));

    // Undo back to the save: every state again, the last one unmodified.
    QStringList seen{Snapshot(Document())};
    for (int step = 0; seen.back() != states.front() && step < steps; ++step) {
        Press(QKeySequence::Undo);
        if (seen.back() != Snapshot(Document()))
            seen.append(Snapshot(Document()));
    }
    QVERIFY(!Document().Modified());
    for (const QString& state : states)
        QVERIFY2(seen.contains(state), qPrintable(state));
    QCOMPARE(seen.back(), states.front());
    QCOMPARE(m_Window->windowTitle(), QStringLiteral("people.fdb - PEOPLE[*] - Orvane Studio"));
    QVERIFY(!m_Window->isWindowModified());
    // Redo forward again to the last edit.
    for (int step = 0; step < steps && Document().History().canRedo(); ++step)
        Press(QKeySequence::Redo);
    QVERIFY(!Document().History().canRedo());
    QCOMPARE(Snapshot(Document()), states.back());
    QVERIFY(Document().Modified());

    // Across a save: saved here, two steps undone, saved again; the file
    // holds what the window shows, and redo leads back to the first save.
    Trigger(*m_Window, "actionSaveTable");
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    const QString saved = Snapshot(Document());
    Trigger(*m_Window, "actionUndo");
    Trigger(*m_Window, "actionUndo");
    QVERIFY(Document().Modified());
    QVERIFY(Snapshot(Document()) != saved);
    Trigger(*m_Window, "actionSaveTable");
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    QVERIFY(!Document().Modified());
    const QString undone = Snapshot(Document());
    Trigger(*m_Window, "actionRedo");
    Trigger(*m_Window, "actionRedo");
    QCOMPARE(Snapshot(Document()), saved);
    QVERIFY(Document().Modified());
    {
        // The file has the table of the second save.
        Orvane::Data::GAuthoring authoring(file.toStdU16String());
        Studio::TableDocument inFile(authoring.Table(u"PEOPLE"), authoring.Indices(u"PEOPLE"), true);
        QCOMPARE(Snapshot(inFile), undone);
    }
    // The Edit menu names the steps that undo and redo take.
    QMenu* edit = nullptr;
    for (QMenu* menu : m_Window->menuBar()->findChildren<QMenu*>()) {
        if (menu->title() == QStringLiteral("&Edit"))
            edit = menu;
    }
    QVERIFY(edit != nullptr);
    QVERIFY(m_Window->findChild<QAction*>(QStringLiteral("actionUndo"))->text().startsWith(QStringLiteral("&Undo ")));
    edit->popup(m_Window->menuBar()->mapToGlobal(m_Window->menuBar()->actionGeometry(edit->menuAction()).bottomLeft()));
    QTest::qWait(50);
    SaveScreenshot(*m_Window, QStringLiteral("undo_history.png"), edit);
    edit->hide();
}

void EditingTest::RevertGivesTheTableAsTheFileHasIt() {
    MakePeopleTable();
    if (QTest::currentTestFailed())
        return;
    Trigger(*m_Window, "actionSaveTable");
    const QString saved = Snapshot(Document());
    QVERIFY(!m_Window->findChild<QAction*>(QStringLiteral("actionRevertTable"))->isEnabled());
    TypeCell(View(), 0, 1, QStringLiteral("Zed"));
    Click(*m_Window, "AddRow");
    // Asked first; No keeps the changes.
    m_Dialogs->confirm = false;
    Trigger(*m_Window, "actionRevertTable");
    QCOMPARE(m_Dialogs->confirmations, 1);
    QCOMPARE(View().model()->rowCount(), 4);
    m_Dialogs->confirm = true;
    Trigger(*m_Window, "actionRevertTable");
    QCOMPARE(Snapshot(Document()), saved);
    QVERIFY(!Document().Modified());
    QVERIFY(!Document().History().canUndo());
    QCOMPARE(CellText(View(), 0, 1), QStringLiteral("Anna"));
}

void EditingTest::ARangePastesAllOrNothingAndCopiesBack() {
    MakePeopleTable();
    if (QTest::currentTestFailed())
        return;
    const QString before = Snapshot(Document());
    // From the second row on, over the last row into a new one: the middle
    // row's NAME is the empty text (quoted), the last row's NULL (nothing).
    QApplication::clipboard()->setText(QStringLiteral("10\tXena\tYork\n11\t\"\"\tZug\n12\t\tWien\n"));
    View().setCurrentIndex(View().model()->index(1, 0));
    Press(QKeySequence::Paste);
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    QCOMPARE(View().model()->rowCount(), 4);
    const QString pasted = Snapshot(Document());
    QVERIFY2(
        pasted.endsWith(QStringLiteral("'1'|'Anna'|'Oslo'\n'10'|'Xena'|'York'\n'11'|''|'Zug'\n'12'|<null>|'Wien'")),
        qPrintable(pasted));
    QCOMPARE(View().model()->index(3, 1).data().toString(), QStringLiteral("NULL"));
    QCOMPARE(View().model()->index(2, 1).data().toString(), QString());

    // Copied back, the same text.
    SelectCells(View(), 1, 0, 3, 2);
    Press(QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("10\tXena\tYork\n11\t\"\"\tZug\n12\t\tWien\n"));

    // One step: undone whole, the new row too.
    Trigger(*m_Window, "actionUndo");
    QCOMPARE(Snapshot(Document()), before);
    Trigger(*m_Window, "actionRedo");
    QCOMPARE(Snapshot(Document()), pasted);

    // Refused whole when one value does not fit its column, naming it; a
    // block wider than the table is refused too.
    const int steps = Document().History().count();
    const struct {
        QString text;
        int row, column;
        QString says;
    } refused[] = {
        {QStringLiteral("20\tA\tB\nnine\tC\tD\n"), 0, 0, QStringLiteral("row 2, column ID: nine is refused")},
        {QStringLiteral("a\tb\tc\n"), 0, 1, QStringLiteral("Cannot paste 3 columns from column 2")},
        {QStringLiteral("\"open\n"), 0, 1, QStringLiteral("not closed")},
    };
    for (const auto& c : refused) {
        m_Window->Banner().Clear();
        QApplication::clipboard()->setText(c.text);
        View().setCurrentIndex(View().model()->index(c.row, c.column));
        Press(QKeySequence::Paste);
        QVERIFY2(m_Window->Banner().IsError() && m_Window->Banner().text().contains(c.says),
                 qPrintable(m_Window->Banner().text()));
        QCOMPARE(Snapshot(Document()), pasted);
        QCOMPARE(Document().History().count(), steps);
    }
    // One value fills the selection.
    QApplication::clipboard()->setText(QStringLiteral("Bern\n"));
    SelectCells(View(), 0, 2, 2, 2);
    Press(QKeySequence::Paste);
    for (int r = 0; r < 3; ++r)
        QCOMPARE(CellText(View(), r, 2), QStringLiteral("Bern"));
    QCOMPARE(CellText(View(), 3, 2), QStringLiteral("Wien"));
    SaveScreenshot(*m_Window, QStringLiteral("pasted_range.png"));
}

void EditingTest::DeleteSetsNullWhichDiffersFromTheEmptyText() {
    MakePeopleTable();
    if (QTest::currentTestFailed())
        return;
    const QString before = Snapshot(Document());
    SelectCells(View(), 0, 1, 1, 2);
    Press(Qt::Key_Delete);
    for (int r = 0; r < 2; ++r) {
        for (int c = 1; c < 3; ++c) {
            const QModelIndex index = View().model()->index(r, c);
            QCOMPARE(index.data().toString(), QStringLiteral("NULL"));
            QVERIFY(index.data(Qt::FontRole).value<QFont>().italic());
        }
    }
    Trigger(*m_Window, "actionUndo");
    QCOMPARE(Snapshot(Document()), before);
    // The empty text is a value of its own (typed as Delete in the cell's
    // editor, which deletes the text there, not the value): shown empty, in
    // the normal font, and said so; the Edit menu's Set to NULL makes it
    // NULL.
    TypeCell(View(), 0, 1, QString());
    const QModelIndex empty = View().model()->index(0, 1);
    QCOMPARE(empty.data().toString(), QString());
    QVERIFY(!empty.data(Qt::FontRole).value<QFont>().italic());
    QCOMPARE(empty.data(Qt::ToolTipRole).toString(), QStringLiteral("The empty text"));
    QCOMPARE(View().model()->index(2, 2).data().toString(), QStringLiteral("NULL"));
    SaveScreenshot(*m_Window, QStringLiteral("null_and_empty.png"));
    View().setCurrentIndex(empty);
    View().selectionModel()->select(empty, QItemSelectionModel::ClearAndSelect);
    View().setFocus();
    Trigger(*m_Window, "SetNull");
    QCOMPARE(empty.data().toString(), QStringLiteral("NULL"));
    // Both kept apart in the file too.
    TypeCell(View(), 1, 1, QString());
    Trigger(*m_Window, "actionSaveTable");
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    Trigger(*m_Window, "actionCloseDatabase");
    QCOMPARE(RowsInFile(Path(QStringLiteral("people.fdb")), QStringLiteral("PEOPLE")),
             (QStringList{"1|<null>|Oslo", "2||Rome", "3|Chloé|<null>"}));
}

void EditingTest::EveryKindIsEditedOrShownReadOnlyWithTheReason() {
    // A table of another program with a boolean, a binary blob that the
    // library does not read (all NULL, so that the table loads) and columns
    // of other kinds (whose values the kinds test types).
    const QString file = Path(QStringLiteral("kinds.fdb"));
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    QVERIFY(isql.waitForStarted());
    isql.write(("CREATE DATABASE '" + file.toUtf8() +
                "';\nCREATE TABLE KINDS (ID INTEGER, FLAG BOOLEAN, BIN BLOB SUB_TYPE 0, D DATE, T TIME, "
                "N NUMERIC(18,2), B BIGINT, TXT BLOB SUB_TYPE TEXT);\n"
                "INSERT INTO KINDS (ID, FLAG) VALUES (1, TRUE);\nINSERT INTO KINDS (ID, FLAG) VALUES (2, FALSE);\n"
                "INSERT INTO KINDS (ID) VALUES (3);\nCOMMIT;\nQUIT;\n"));
    isql.closeWriteChannel();
    QVERIFY(isql.waitForFinished(30000));
    OpenAndLoad(file, QStringLiteral("KINDS"));
    if (QTest::currentTestFailed())
        return;
    QAbstractItemModel& model = *View().model();
    auto state = [&](int row) { return model.index(row, 1).data(Qt::CheckStateRole).toInt(); };

    // The boolean: a box, half checked for NULL; Space toggles it, a step
    // of its own; Delete makes it NULL.
    QCOMPARE(state(0), int(Qt::Checked));
    QCOMPARE(state(1), int(Qt::Unchecked));
    QCOMPARE(state(2), int(Qt::PartiallyChecked));
    QCOMPARE(model.index(2, 1).data().toString(), QStringLiteral("NULL"));
    View().setCurrentIndex(model.index(1, 1));
    Press(Qt::Key_Space);
    QCOMPARE(state(1), int(Qt::Checked));
    View().setCurrentIndex(model.index(2, 1));
    Press(Qt::Key_Space);
    QCOMPARE(state(2), int(Qt::Checked));
    Trigger(*m_Window, "actionUndo");
    QCOMPARE(state(2), int(Qt::PartiallyChecked));
    View().setCurrentIndex(model.index(0, 1));
    View().selectionModel()->select(model.index(0, 1), QItemSelectionModel::ClearAndSelect);
    Press(Qt::Key_Delete);
    QCOMPARE(state(0), int(Qt::PartiallyChecked));

    // The binary blob: shown, not edited, and said why, on a double click,
    // in its tooltip and when something is pasted into it.
    QVERIFY(!(model.flags(model.index(0, 2)) & Qt::ItemIsEditable));
    QVERIFY(model.index(0, 2).data(Qt::ToolTipRole).toString().contains(QStringLiteral("BLOB SUB_TYPE 0")));
    const QRect cell = View().visualRect(model.index(0, 2));
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY2(m_Window->Banner().text().startsWith(QStringLiteral("Column BIN is shown, not edited:")),
             qPrintable(m_Window->Banner().text()));
    QApplication::clipboard()->setText(QStringLiteral("x\n"));
    View().setCurrentIndex(model.index(0, 2));
    Press(QKeySequence::Paste);
    QVERIFY2(m_Window->Banner().text().contains(QStringLiteral("BLOB SUB_TYPE 0")),
             qPrintable(m_Window->Banner().text()));

    SaveScreenshot(*m_Window, QStringLiteral("column_kinds.png"));

    // The library cannot write that column: the save is refused, naming it.
    Trigger(*m_Window, "actionSaveTable");
    QVERIFY2(m_Window->Banner().IsError() && m_Window->Banner().text().contains(QStringLiteral("BIN")),
             qPrintable(m_Window->Banner().text()));
    QVERIFY(m_Window->Banner().text().contains(QStringLiteral("The table in the file is as it was.")));
    // Without it, the table saves and comes back as edited.
    View().setCurrentIndex(model.index(0, 2));
    Click(*m_Window, "RemoveColumn");
    Trigger(*m_Window, "actionSaveTable");
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    Trigger(*m_Window, "actionCloseDatabase");
    QCOMPARE(RowsInFile(file, QStringLiteral("KINDS")),
             (QStringList{"1|<null>|<null>|<null>|<null>|<null>|<null>", "2|True|<null>|<null>|<null>|<null>|<null>",
                          "3|<null>|<null>|<null>|<null>|<null>|<null>"}));
}

int RunEditingTest(int argc, char** argv) {
    EditingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "editing_test.moc"
