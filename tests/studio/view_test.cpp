// The grid as a user looks through a table: a filter typed into its bar
// (in any column or in one), sorting by clicks on the headers, the rows
// shown counted in the status bar, edits and new rows in a sorted and
// filtered grid landing on the right rows, rows of one line's height and
// columns as wide as their content.
#include "studio_fixture.h"
#include "window_driver.h"

#include "studio/grid_panel.h"
#include "studio/main_window.h"
#include "studio/message_banner.h"
#include "studio/table_document.h"

#include <orvane/authoring/gauthoring.h>

#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace StudioTest;

class ViewTest : public StudioFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpCase(); }
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void FilterAndSortShowTheRightRowsAndEditsLandOnThem();
    void RowsAreOneLineHighAndColumnsFitTheirContent();
    void TheKeysShowATablesColumnsWithoutLoadingIt();

private:
    void Filter(const QString& text, const QString& column = QStringLiteral("all columns"));
    QStringList Column(int column);
    QString Status() { return m_Window->RowCount().text(); }
};

void ViewTest::Filter(const QString& text, const QString& column) {
    auto* choice = m_Window->findChild<QComboBox*>(QStringLiteral("FilterColumn"));
    choice->setCurrentIndex(choice->findText(column));
    auto* filter = m_Window->findChild<QLineEdit*>(QStringLiteral("FilterText"));
    filter->setFocus();
    filter->selectAll();
    QTest::keyClick(filter, Qt::Key_Backspace);
    QTest::keyClicks(filter, text);
    QTest::keyClick(filter, Qt::Key_Return);
}

QStringList ViewTest::Column(int column) {
    QStringList texts;
    for (int r = 0; r < View().model()->rowCount(); ++r)
        texts.append(CellText(View(), r, column));
    return texts;
}

void ViewTest::FilterAndSortShowTheRightRowsAndEditsLandOnThem() {
    const QString file = Path(QStringLiteral("rows.fdb"));
    MakeNumberedTable(file, QStringLiteral("NUMBERS"), 30);
    OpenAndLoad(file, QStringLiteral("NUMBERS"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Status(), QStringLiteral("30 rows"));

    // Any column: "row 1" in the names of rows 1 and 10 to 19.
    Filter(QStringLiteral("ROW 1"));
    QCOMPARE(Status(), QStringLiteral("11 of 30 rows shown"));
    QCOMPARE(Column(0).first(), QStringLiteral("1"));
    QCOMPARE(Column(0).last(), QStringLiteral("19"));
    // One column: "2" in ID gives 2, 12 and 20 to 29.
    Filter(QStringLiteral("2"), QStringLiteral("ID"));
    QCOMPARE(Status(), QStringLiteral("12 of 30 rows shown"));
    // Descending by ID (two clicks on its header), then the table's order.
    ClickHeader(View(), 0);
    ClickHeader(View(), 0);
    QCOMPARE(Column(0).mid(0, 3), (QStringList{"29", "28", "27"}));
    QCOMPARE(View().model()->headerData(0, Qt::Vertical).toInt(), 29);  // the row's place in the table
    // An edit lands on the table's row 29, and a new row shows at the end.
    TypeCell(View(), 0, 1, QStringLiteral("twenty-nine"));
    QCOMPARE(m_Window->Document()->Table().Rows()[28][1].AsString(), u"twenty-nine");
    Click(*m_Window, "AddRow");
    QCOMPARE(Status(), QStringLiteral("13 of 31 rows shown"));
    QCOMPARE(View().currentIndex().row(), 12);
    TypeCell(View(), 12, 0, QStringLiteral("31"));
    QCOMPARE(m_Window->Document()->Table().Rows()[30][0].AsInt32(), 31);
    SaveScreenshot(*m_Window, QStringLiteral("filter_and_sort.png"));
    ClickHeader(View(), 0);
    QCOMPARE(Column(0).first(), QStringLiteral("2"));

    // No filter: every row; by name, letter case aside, equal keys in table
    // order, NULL first.
    Filter(QString());
    QCOMPARE(Status(), QStringLiteral("31 rows"));
    ClickHeader(View(), 1);
    const QStringList names = Column(1);
    QCOMPARE(names.mid(0, 4), (QStringList{QString(), "row 1", "row 10", "row 11"}));
    QCOMPARE(View().model()->index(0, 1).data().toString(), QStringLiteral("NULL"));
    QVERIFY(names.indexOf(QStringLiteral("twenty-nine")) == names.size() - 1);

    // A filter that matches nothing: no rows, and said so.
    Filter(QStringLiteral("no such text"));
    QCOMPARE(Status(), QStringLiteral("0 of 31 rows shown"));
    QVERIFY(!m_Window->Banner().IsError());
}

void ViewTest::RowsAreOneLineHighAndColumnsFitTheirContent() {
    const QString file = Path(QStringLiteral("wide.fdb"));
    MakeNumberedTable(file, QStringLiteral("WIDE"), 5);
    OpenAndLoad(file, QStringLiteral("WIDE"));
    if (QTest::currentTestFailed())
        return;
    const int line = View().fontMetrics().height();
    QVERIFY2(View().rowHeight(0) >= line && View().rowHeight(0) <= line + 8,
             qPrintable(QString::number(View().rowHeight(0))));
    const int text = View().fontMetrics().horizontalAdvance(QStringLiteral("row 5"));
    QVERIFY(View().columnWidth(1) >= text);
    QVERIFY(View().columnWidth(1) <= text + 60);
}

int RunViewTest(int argc, char** argv) {
    ViewTest test;
    return QTest::qExec(&test, argc, argv);
}

// Moving through the table list with the keys loads nothing, and the column
// panel shows the columns of the entry reached, from the catalog alone; the
// table being edited shows its own (with its edits).
void ViewTest::TheKeysShowATablesColumnsWithoutLoadingIt() {
    const QString database = Path(QStringLiteral("two.fdb"));
    MakeNumberedTable(database, QStringLiteral("ITEMS"), 3);
    {
        Orvane::Data::GAuthoring authoring(database.toStdU16String());
        Orvane::Platform::DataTable other(u"PRICES");
        for (const char16_t* name : {u"CODE", u"AMOUNT", u"SINCE"})
            other.Columns().Add(Orvane::Platform::DataColumn(name, name == std::u16string(u"SINCE")
                                                                       ? Orvane::Platform::DataType::DateTime
                                                                       : Orvane::Platform::DataType::Double));
        authoring.Save(other, nullptr);
    }
    m_Dialogs->openPath = database;
    Trigger(*m_Window, "actionOpenDatabase");
    QVERIFY(m_Window->Session() != nullptr);
    auto* list = m_Window->findChild<QListWidget*>(QStringLiteral("TableList"));
    auto* columns = m_Window->findChild<QTableWidget*>(QStringLiteral("ColumnsView"));
    const auto shown = [&] {
        QStringList names;
        for (int r = 0; r < columns->rowCount(); ++r)
            names.append(columns->item(r, 0)->text());
        return names.join(QLatin1Char(','));
    };
    list->setFocus();
    const int items = list->row(list->findItems(QStringLiteral("ITEMS"), Qt::MatchExactly).first());
    list->setCurrentRow(1 - items);
    QCOMPARE(shown(), QStringLiteral("CODE,AMOUNT,SINCE"));
    QTest::keyClick(list, items == 0 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("ITEMS"));
    QCOMPARE(shown(), QStringLiteral("ID,NAME"));
    QVERIFY(m_Window->Document() == nullptr);  // nothing was loaded
    SaveScreenshot(*m_Window, QStringLiteral("columns_without_load.png"));
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(m_Window->Document() != nullptr);
    QCOMPARE(shown(), QStringLiteral("ID,NAME"));
}

#include "view_test.moc"
