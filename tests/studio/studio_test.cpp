// The studio driven through its window: databases, tables, typed rows, index
// definitions through the library's drop-down editor, saves that succeed and
// saves that the database refuses, CSV in and out, the image viewer. Each
// test works in a temporary folder of its own (the session writes its log
// file into the working directory) on real embedded database files.
#include "studio_fixture.h"
#include "window_driver.h"

#include "studio/grid_panel.h"
#include "studio/image_viewer.h"
#include "studio/index_panel.h"
#include "studio/main_window.h"
#include "studio/message_banner.h"
#include "studio/table_document.h"

#include <orvane/authoring/gauthoring.h>
#include <orvane/design/property_grid.h>
#include <orvane/platform/string.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace StudioTest;
namespace Platform = Orvane::Platform;

class StudioTest_ : public StudioFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void CreatesATableTypesRowsDefinesAUniqueIndexAndSavesIt();
    void ASaveRefusedByADuplicateSelectsTheRowAndLeavesTheFile();
    void ARefusedCellEditKeepsTheOldValue();
    void AUnicodeColumnKeepsEveryCharacterThroughTheFile();
    void ImportedCsvExportsAgainByteForByte();
    void ShowsATargaImageAtOneToOneAndZoomed();
    void UnsavedChangesAreAskedAboutAndDeleteIsConfirmed();
    void ColumnsAreRenamedRetypedAndRemovedAndRowsRemoved();
    void AFileThatCannotBeOpenedIsSaidInWordsAndTheOpenDatabaseStays();
};

void StudioTest_::initTestCase() { SetUpCase(); }

void StudioTest_::init() { SetUp(); }

void StudioTest_::cleanup() { TearDown(); }

void StudioTest_::CreatesATableTypesRowsDefinesAUniqueIndexAndSavesIt() {
    MakePeopleTable();
    if (QTest::currentTestFailed())
        return;

    DefineUniqueIndex(QStringLiteral("idx_people_id"), QStringLiteral("ID"), QStringLiteral("index_editor_open.png"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_Window->findChild<QListWidget*>(QStringLiteral("IndexList"))->item(0)->text(),
             QStringLiteral("[IDX_PEOPLE_ID] (1)"));

    Trigger(*m_Window, "actionSaveTable");
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    QVERIFY(!m_Window->isWindowModified());
    QCOMPARE(m_Window->findChild<QListWidget*>(QStringLiteral("TableList"))->count(), 1);
    SaveScreenshot(*m_Window, QStringLiteral("tables_and_grid.png"));

    Trigger(*m_Window, "actionCloseDatabase");
    QVERIFY(m_Window->Session() == nullptr);
    QCOMPARE(m_Window->windowTitle(), QStringLiteral("Orvane Studio"));

    // What the file holds, through the library...
    const QString file = Path(QStringLiteral("people.fdb"));
    QCOMPARE(RowsInFile(file, QStringLiteral("PEOPLE")),
             (QStringList{"1|Anna|Oslo", "2|Bruno|Rome", "3|Chloé|<null>"}));
    {
        Orvane::Data::GAuthoring authoring(file.toStdU16String());
        const auto indices = authoring.Indices(u"PEOPLE");
        QCOMPARE(indices.size(), std::size_t{1});
        QCOMPARE(QString::fromStdU16String(indices[0]->ToString()), QStringLiteral("[IDX_PEOPLE_ID] (1)"));
        QCOMPARE(QString::fromStdU16String(indices[0]->Columns()->at(0)), QStringLiteral("ID"));
    }
    // ... and once from outside, through isql.
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), file});
    QVERIFY(isql.waitForStarted());
    isql.write(
        "SET LIST ON; SELECT COUNT(*) AS N FROM PEOPLE; SELECT NAME FROM PEOPLE WHERE ID = 2;\n"
        "SHOW INDEX PEOPLE;\nQUIT;\n");
    isql.closeWriteChannel();
    QVERIFY(isql.waitForFinished(30000));
    const QString out = QString::fromUtf8(isql.readAllStandardOutput());
    QVERIFY2(out.contains(QRegularExpression(QStringLiteral("N\\s+3"))), qPrintable(out));
    QVERIFY2(out.contains(QRegularExpression(QStringLiteral("NAME\\s+Bruno"))), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("IDX_PEOPLE_ID UNIQUE INDEX ON PEOPLE(ID)")), qPrintable(out));

    // Reopened from the recent databases, newest first, and loaded by a
    // click on the table, the table comes back as saved.
    QMenu* recent = nullptr;
    for (QMenu* menu : m_Window->findChildren<QMenu*>()) {
        if (menu->title() == QStringLiteral("&Recent databases"))
            recent = menu;
    }
    QVERIFY(recent != nullptr && !recent->actions().isEmpty());
    QCOMPARE(recent->actions().first()->text(), file);
    recent->actions().first()->trigger();
    QVERIFY(m_Window->Session() != nullptr);
    QVERIFY(m_Window->Document() == nullptr);  // nothing loads unasked
    ClickTable(*m_Window, QStringLiteral("PEOPLE"));
    QCOMPARE(View().model()->rowCount(), 3);
    QCOMPARE(CellText(View(), 1, 1), QStringLiteral("Bruno"));
    QCOMPARE(m_Window->Document()->Indices().size(), std::size_t{1});
    QCOMPARE(m_Window->windowTitle(), QStringLiteral("people.fdb - PEOPLE[*] - Orvane Studio"));
}

void StudioTest_::ASaveRefusedByADuplicateSelectsTheRowAndLeavesTheFile() {
    MakePeopleTable();
    if (QTest::currentTestFailed())
        return;
    DefineUniqueIndex(QStringLiteral("IDX_PEOPLE_NAME"), QStringLiteral("NAME"));
    if (QTest::currentTestFailed())
        return;
    Trigger(*m_Window, "actionSaveTable");
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    const QString file = Path(QStringLiteral("people.fdb"));

    // Sorted by name descending (two clicks on its header), the grid's rows
    // differ from the table's: the selection must still land on the
    // offending row.
    ClickHeader(View(), 1);
    ClickHeader(View(), 1);
    QCOMPARE(CellText(View(), 0, 1), QStringLiteral("Chloé"));
    TypeCell(View(), 0, 1, QStringLiteral("Anna"));  // table row 3 repeats row 1's key
    Trigger(*m_Window, "actionSaveTable");
    QVERIFY(m_Window->Banner().IsError());
    const QString message = m_Window->Banner().text();
    QVERIFY2(message.contains(QStringLiteral("index IDX_PEOPLE_NAME")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("row 3")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("The table in the file is as it was.")), qPrintable(message));
    QCOMPARE(m_Window->Grid().SelectedRows(), std::vector<int>{2});
    QCOMPARE(m_Window->Indices().SelectedIndex(), 0);
    QVERIFY(m_Window->isWindowModified());
    SaveScreenshot(*m_Window, QStringLiteral("error_shown.png"));

    m_Dialogs->saveChoice = Studio::SaveChoice::Discard;
    Trigger(*m_Window, "actionCloseDatabase");
    QCOMPARE(RowsInFile(file, QStringLiteral("PEOPLE")),
             (QStringList{"1|Anna|Oslo", "2|Bruno|Rome", "3|Chloé|<null>"}));
}

void StudioTest_::ARefusedCellEditKeepsTheOldValue() {
    MakePeopleTable();
    if (QTest::currentTestFailed())
        return;
    // Each text is refused by the INTEGER column ID; the cell keeps "2".
    for (const QString& text : {QStringLiteral("two"), QStringLiteral("2.5"), QStringLiteral("3000000000")}) {
        m_Window->Banner().Clear();
        TypeCell(View(), 1, 0, text);
        QCOMPARE(CellText(View(), 1, 0), QStringLiteral("2"));
        QVERIFY2(m_Window->Banner().IsError(), qPrintable(text));
        QVERIFY2(m_Window->Banner().text().startsWith(QStringLiteral("Row 2, column ID: %1 is refused: ").arg(text)),
                 qPrintable(m_Window->Banner().text()));
    }
    // Text longer than VARCHAR(20) is refused, not cut.
    TypeCell(View(), 0, 1, QStringLiteral("A name far longer than twenty"));
    QCOMPARE(CellText(View(), 0, 1), QStringLiteral("Anna"));
    // An accepted edit is stored exactly. An empty text is the empty text in
    // a text column, and NULL where no text is a value.
    TypeCell(View(), 1, 0, QStringLiteral("-7"));
    QCOMPARE(CellText(View(), 1, 0), QStringLiteral("-7"));
    TypeCell(View(), 1, 2, QString());
    QCOMPARE(View().model()->index(1, 2).data().toString(), QString());
    QCOMPARE(View().model()->index(1, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("The empty text"));
    TypeCell(View(), 1, 0, QString());
    QCOMPARE(View().model()->index(1, 0).data().toString(), QStringLiteral("NULL"));
}

void StudioTest_::AUnicodeColumnKeepsEveryCharacterThroughTheFile() {
    m_Dialogs->createPath = Path(QStringLiteral("unicode.fdb"));
    Trigger(*m_Window, "actionNewDatabase");
    m_Dialogs->texts = {QStringLiteral("titles")};
    Trigger(*m_Window, "actionNewTable");
    m_Dialogs->columns = {{QStringLiteral("name"), QStringLiteral("VARCHAR(10)")},
                          {QStringLiteral("title"), QStringLiteral("VARCHAR(4) CHARACTER SET UTF8")}};
    for (int i = 0; i < 2; ++i)
        Click(*m_Window, "AddColumn");
    QCOMPARE(View().model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("VARCHAR(4) CHARACTER SET UTF8"));
    Click(*m_Window, "AddRow");
    const QString title = QString::fromUtf8("\xCA\xA4\xF0\x9F\x98\x80\xE4\xB8\xAD!");  // four characters
    TypeCell(View(), 0, 0, QString::fromUtf8("Zo\xC3\xAB"));
    // Whole, as a paste or an input method gives it: key events carry a
    // character beyond the Basic Multilingual Plane as two halves.
    QVERIFY(View().model()->setData(View().model()->index(0, 1), title, Qt::EditRole));
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    QCOMPARE(CellText(View(), 0, 1), title);
    // The 8-bit column refuses what it cannot keep.
    TypeCell(View(), 0, 0, QString::fromUtf8("\xCA\xA4"));
    QVERIFY(m_Window->Banner().IsError());
    QCOMPARE(CellText(View(), 0, 0), QString::fromUtf8("Zo\xC3\xAB"));
    Trigger(*m_Window, "actionSaveTable");
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));

    Trigger(*m_Window, "actionCloseDatabase");
    m_Dialogs->openPath = Path(QStringLiteral("unicode.fdb"));
    Trigger(*m_Window, "actionOpenDatabase");
    ClickTable(*m_Window, QStringLiteral("TITLES"));
    QCOMPARE(CellText(View(), 0, 1), title);
    QCOMPARE(CellText(View(), 0, 0), QString::fromUtf8("Zo\xC3\xAB"));
}

void StudioTest_::ImportedCsvExportsAgainByteForByte() {
    m_Dialogs->createPath = Path(QStringLiteral("import.fdb"));
    Trigger(*m_Window, "actionNewDatabase");
    const QByteArray csv =
        "ID,NAME,PRICE,SEEN\n"
        "1,\"Smith, Anna\",0.1,2024-02-29 13:45:00\n"
        "2,\"say \"\"hi\"\"\",1e+300,\n"
        "3,Zoë,-2.5,1999-12-31 23:59:59\n";
    const QString in = Path(QStringLiteral("items.csv"));
    QVERIFY(WriteFile(in, csv));
    m_Dialogs->importPath = in;
    m_Dialogs->texts = {QStringLiteral("ITEMS")};
    Trigger(*m_Window, "actionImportCsv");
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    QCOMPARE(View().model()->rowCount(), 3);
    Trigger(*m_Window, "actionSaveTable");
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));

    // Reloaded from the file, the export gives the same bytes.
    Trigger(*m_Window, "actionCloseDatabase");
    m_Dialogs->openPath = Path(QStringLiteral("import.fdb"));
    Trigger(*m_Window, "actionOpenDatabase");
    ClickTable(*m_Window, QStringLiteral("ITEMS"));
    const QString out = Path(QStringLiteral("out.csv"));
    m_Dialogs->exportPath = out;
    Trigger(*m_Window, "actionExportCsv");
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    QCOMPARE(ReadFile(out), csv);

    // The export never writes over the open database.
    m_Dialogs->exportPath = Path(QStringLiteral("import.fdb"));
    const QByteArray database = ReadFile(m_Dialogs->exportPath);
    Trigger(*m_Window, "actionExportCsv");
    QVERIFY(m_Window->Banner().IsError());
    QCOMPARE(ReadFile(m_Dialogs->exportPath), database);
}

void StudioTest_::ShowsATargaImageAtOneToOneAndZoomed() {
    // An uncompressed 24-bit Targa of 4 x 3 pixels, bottom row first.
    QByteArray tga(18, '\0');
    tga[2] = 2;  // true colour
    tga[12] = 4;
    tga[14] = 3;
    tga[16] = 24;
    for (int i = 0; i < 12; ++i)
        tga.append(QByteArray::fromHex(i % 2 == 0 ? "ff0000" : "00ff00"));  // blue, green (BGR)
    const QString file = Path(QStringLiteral("tiles.tga"));
    QVERIFY(WriteFile(file, tga));
    m_Dialogs->imagePath = file;
    Trigger(*m_Window, "actionOpenImage");
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    Studio::ImageViewer& viewer = m_Window->Viewer();
    QCOMPARE(viewer.Image().size(), QSize(4, 3));
    QCOMPARE(viewer.findChild<QLabel*>(QStringLiteral("ImageInfo"))->text(),
             QStringLiteral("tiles.tga: 4 × 3 pixels, Format_BGR888"));
    auto* picture = viewer.findChild<QLabel*>(QStringLiteral("ImagePicture"));
    QCOMPARE(picture->pixmap().size(), QSize(4, 3));
    viewer.SetZoom(16);
    QCOMPARE(picture->pixmap().size(), QSize(64, 48));
    QCOMPARE(picture->pixmap().toImage().pixelColor(17, 0), QColor(0, 255, 0));
    SaveScreenshot(*m_Window, QStringLiteral("image_viewer.png"));

    // A file that is not there is said so; the image stays.
    m_Dialogs->imagePath = Path(QStringLiteral("missing.png"));
    Trigger(*m_Window, "actionOpenImage");
    QVERIFY(m_Window->Banner().text().contains(QStringLiteral("there is no such file")));
    QCOMPARE(viewer.Image().size(), QSize(4, 3));
}

void StudioTest_::UnsavedChangesAreAskedAboutAndDeleteIsConfirmed() {
    MakePeopleTable();
    if (QTest::currentTestFailed())
        return;
    // Closing with unsaved changes asks; Cancel keeps the window and the rows.
    m_Dialogs->saveChoice = Studio::SaveChoice::Cancel;
    QVERIFY(!m_Window->close());
    QCOMPARE(m_Dialogs->saveQuestions, 1);
    QVERIFY(m_Window->isVisible());
    // Save, chosen in the question, stores the table.
    m_Dialogs->saveChoice = Studio::SaveChoice::Save;
    Trigger(*m_Window, "actionCloseDatabase");
    QCOMPARE(m_Dialogs->saveQuestions, 2);
    const QString file = Path(QStringLiteral("people.fdb"));
    QCOMPARE(RowsInFile(file, QStringLiteral("PEOPLE")).size(), 3);

    m_Dialogs->openPath = file;
    Trigger(*m_Window, "actionOpenDatabase");
    ClickTable(*m_Window, QStringLiteral("PEOPLE"));
    m_Dialogs->confirm = false;
    Trigger(*m_Window, "actionDeleteTable");
    QCOMPARE(m_Dialogs->confirmations, 1);
    QCOMPARE(m_Window->findChild<QListWidget*>(QStringLiteral("TableList"))->count(), 1);
    m_Dialogs->confirm = true;
    Trigger(*m_Window, "actionDeleteTable");
    QCOMPARE(m_Window->findChild<QListWidget*>(QStringLiteral("TableList"))->count(), 0);
    QVERIFY(m_Window->Document() == nullptr);
}

void StudioTest_::ColumnsAreRenamedRetypedAndRemovedAndRowsRemoved() {
    MakePeopleTable();
    if (QTest::currentTestFailed())
        return;
    DefineUniqueIndex(QStringLiteral("IDX_PEOPLE_NAME"), QStringLiteral("NAME"));
    auto select = [this](int column) { View().setCurrentIndex(View().model()->index(0, column)); };

    // A retype that a value does not survive is refused and names it; the
    // table stays as it was.
    select(1);
    m_Dialogs->columns = {{QStringLiteral("NAME"), QStringLiteral("INTEGER")}};
    Click(*m_Window, "RetypeColumn");
    QVERIFY2(m_Window->Banner().text().contains(QStringLiteral("row 1, column NAME")),
             qPrintable(m_Window->Banner().text()));
    QCOMPARE(CellText(View(), 0, 1), QStringLiteral("Anna"));
    // ID becomes a string-table column: its values are non-negative.
    select(0);
    m_Dialogs->columns = {{QStringLiteral("ID"), QStringLiteral("STRING-TABLE")}};
    Click(*m_Window, "RetypeColumn");
    QCOMPARE(m_Window->Document()->Table().Columns()[0].GetDataType(), Platform::DataType::UInt32);
    QCOMPARE(CellText(View(), 2, 0), QStringLiteral("3"));
    // A rename takes the index definition along.
    select(1);
    m_Dialogs->columns = {{QStringLiteral("full_name"), QStringLiteral("VARCHAR(20)")}};
    Click(*m_Window, "RenameColumn");
    QCOMPARE(View().model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("FULL_NAME"));
    QCOMPARE(QString::fromStdU16String(m_Window->Document()->Indices()[0]->Columns()->at(0)),
             QStringLiteral("FULL_NAME"));
    select(2);
    Click(*m_Window, "RemoveColumn");
    QCOMPARE(View().model()->columnCount(), 2);
    m_Window->Grid().SelectRow(1);
    Click(*m_Window, "RemoveRows");
    QCOMPARE(View().model()->rowCount(), 2);

    Trigger(*m_Window, "actionSaveTable");
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    Trigger(*m_Window, "actionCloseDatabase");
    const QString file = Path(QStringLiteral("people.fdb"));
    QCOMPARE(RowsInFile(file, QStringLiteral("PEOPLE")), (QStringList{"1|Anna", "3|Chloé"}));
    Orvane::Data::GAuthoring authoring(file.toStdU16String());
    const auto table = authoring.Table(u"PEOPLE");
    QCOMPARE(table->Columns()[0].GetDataType(), Platform::DataType::UInt32);
    QCOMPARE(QString::fromStdU16String(table->Columns()[1].ColumnName()), QStringLiteral("FULL_NAME"));
    QCOMPARE(QString::fromStdU16String(authoring.Indices(u"PEOPLE").at(0)->Columns()->at(0)),
             QStringLiteral("FULL_NAME"));
}

void StudioTest_::AFileThatCannotBeOpenedIsSaidInWordsAndTheOpenDatabaseStays() {
    m_Dialogs->createPath = Path(QStringLiteral("kept.fdb"));
    Trigger(*m_Window, "actionNewDatabase");
    QVERIFY(WriteFile(Path(QStringLiteral("notes.txt")), "not a database\n"));
    struct Case {
        const char* action;
        QString path;
        QString says;
    };
    const Case cases[] = {
        {"actionOpenDatabase", Path(QStringLiteral("missing.fdb")), QStringLiteral("Cannot open")},
        {"actionOpenDatabase", Path(QStringLiteral("notes.txt")), QStringLiteral("as a database")},
        {"actionNewDatabase", Path(QStringLiteral("kept.fdb")), QStringLiteral("exists already")},
    };
    for (const Case& c : cases) {
        m_Dialogs->openPath = m_Dialogs->createPath = c.path;
        Trigger(*m_Window, c.action);
        QVERIFY2(m_Window->Banner().IsError(), qPrintable(c.path));
        QVERIFY2(m_Window->Banner().text().contains(c.says), qPrintable(m_Window->Banner().text()));
        QCOMPARE(m_Window->windowTitle(), QStringLiteral("kept.fdb[*] - Orvane Studio"));
    }
    QCOMPARE(ReadFile(Path(QStringLiteral("notes.txt"))), QByteArray("not a database\n"));
    // The failure log lies in the studio's data folder, not in the folder
    // it was started in.
    QVERIFY(!QFile::exists(Path(QStringLiteral("database_fb.log"))));
    QVERIFY(QFile::exists(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                          QStringLiteral("/database_fb.log")));
}

int RunStudioTest(int argc, char** argv) {
    StudioTest_ test;
    return QTest::qExec(&test, argc, argv);
}

#include "studio_test.moc"
