// Every kind of column in the grid, as a user meets them in another
// program's table: each value shown as the tool writes it (a DATE as a
// date, a TIME and a TIMESTAMP with their fractions of a second, a BOOLEAN
// as a check box, a WIN1252 text with its own characters, the empty text
// apart from NULL), typed values of each kind kept exactly or refused with
// the value they would become, the table saved back as it was declared,
// and the column dialog offering every kind.
#include "studio_fixture.h"
#include "window_driver.h"

#include "interchange/column_type.h"
#include "studio/column_dialog.h"
#include "studio/main_window.h"
#include "studio/message_banner.h"

#include <QComboBox>
#include <QProcess>
#include <QTableView>
#include <QTest>

using namespace StudioTest;

namespace {

// Runs an isql-fb script (as another program makes its tables) and gives
// what it printed.
QString Isql(const QString& database, const QString& script) {
    QProcess isql;
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")};
    if (!database.isEmpty())
        arguments.append(database);
    isql.start(QStringLiteral("isql-fb"), arguments);
    isql.write(script.toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(60000);
    return QString::fromUtf8(isql.readAllStandardOutput() + isql.readAllStandardError());
}

}  // namespace

class KindsTest : public StudioFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpCase(); }
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void EveryKindIsShownEditedAndSavedAsItIsDeclared();
    void TheColumnDialogOffersEveryKind();
};

void KindsTest::EveryKindIsShownEditedAndSavedAsItIsDeclared() {
    const QString file = Path(QStringLiteral("kinds.fdb"));
    const QString made = Isql({}, QStringLiteral("SET SQL DIALECT 3;\nSET NAMES UTF8;\nCREATE DATABASE '%1' DEFAULT "
                                                 "CHARACTER SET NONE;\n"
                                                 "CREATE TABLE KINDS (ID INTEGER, BIG BIGINT, AMOUNT NUMERIC(18,4), "
                                                 "ON_DAY DATE, CLOCK TIME, STAMP TIMESTAMP, FLAG BOOLEAN, LABEL "
                                                 "VARCHAR(6) CHARACTER SET WIN1252, NOTE VARCHAR(10));\n"
                                                 "INSERT INTO KINDS VALUES (1, 9223372036854775807, "
                                                 "-12345678901234.5678, '2024-02-29', '13:45:07.1234', '2004-02-29 "
                                                 "13:45:07.5', TRUE, '\u20ac\u201a', '');\n"
                                                 "INSERT INTO KINDS VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, "
                                                 "NULL, NULL);\nCOMMIT;\n")
                                      .arg(file));
    QVERIFY2(!made.contains(QStringLiteral("failed")), qPrintable(made));
    OpenAndLoad(file, QStringLiteral("KINDS"));
    if (QTest::currentTestFailed())
        return;
    auto* view = m_Window->findChild<QTableView*>();
    QVERIFY(view != nullptr);
    const QStringList shown = {
        QStringLiteral("1"),          QStringLiteral("9223372036854775807"), QStringLiteral("-12345678901234.5678"),
        QStringLiteral("2024-02-29"), QStringLiteral("13:45:07.1234"),       QStringLiteral("2004-02-29 13:45:07.5"),
        QStringLiteral("true"),       QStringLiteral("\u20ac\u201a"),        QString()};
    for (int c = 0; c < shown.size(); ++c)
        QCOMPARE(CellText(*view, 0, c), shown[c]);
    // The empty text and NULL look different.
    QCOMPARE(view->model()->index(0, 8).data(Qt::DisplayRole).toString(), QString());
    QCOMPARE(view->model()->index(1, 8).data(Qt::DisplayRole).toString(), QStringLiteral("NULL"));

    // Typed values of each kind: kept exactly, or refused with the reason
    // and the cell left as it was.
    const struct {
        int column;
        QString text;
        QString refusal;  // empty: kept
    } edits[] = {
        {4, QStringLiteral("23:59:59.9999"), {}},
        {5, QStringLiteral("2024-03-01 08:00:00.0001"), {}},
        {2, QStringLiteral("0.5"), {}},
        {7, QStringLiteral("\u0160"), {}},
        {2, QStringLiteral("1.23456"), QStringLiteral("it would be stored as 1.2346")},
        {3, QStringLiteral("2024-03-01 10:00"), QStringLiteral("has a time of day, which DATE does not keep")},
        {7, QStringLiteral("\u4e2d"), QStringLiteral("cannot keep")},
    };
    for (const auto& edit : edits) {
        m_Window->Banner().Clear();
        const QString before = CellText(*view, 1, edit.column);
        TypeCell(*view, 1, edit.column, edit.text);
        if (edit.refusal.isEmpty()) {
            QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
            QCOMPARE(CellText(*view, 1, edit.column), edit.text);
        } else {
            QVERIFY2(m_Window->Banner().text().contains(edit.refusal), qPrintable(m_Window->Banner().text()));
            QCOMPARE(CellText(*view, 1, edit.column), before);
        }
    }
    // The boolean is a check box: Space makes the NULL of row 2 true, and
    // again false.
    m_Window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_Window.get()));
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 6));
    QTest::keyClick(view, Qt::Key_Space);
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(view->model()->index(1, 6).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    SaveScreenshot(*m_Window, QStringLiteral("every_kind.png"));

    Trigger(*m_Window, "actionSaveTable");
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    Trigger(*m_Window, "actionCloseDatabase");
    // isql-fb reads what was typed, in the columns as they were declared.
    const QString rows = Isql(file, QStringLiteral("SET LIST ON;\nSELECT AMOUNT, CLOCK, STAMP, FLAG, "
                                                   "OCTET_LENGTH(LABEL) AS LABEL_BYTES FROM KINDS WHERE ID = 2;\n"
                                                   "SHOW TABLE KINDS;\n"));
    for (const char* expected :
         {"0.5000", "23:59:59.9999", "2024-03-01 08:00:00.0001", "<false>", "LABEL_BYTES 1", "ON_DAY DATE",
          "CLOCK TIME", "BIG BIGINT", "AMOUNT NUMERIC(18, 4)", "LABEL VARCHAR(6) CHARACTER SET WIN1252"}) {
        QVERIFY2(rows.simplified().contains(QString::fromLatin1(expected)), qPrintable(expected + (" in " + rows)));
    }
}

void KindsTest::TheColumnDialogOffersEveryKind() {
    Studio::ColumnDialog dialog;
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("ColumnType"));
    QVERIFY(types != nullptr);
    QStringList offered;
    for (int i = 0; i < types->count(); ++i)
        offered.append(types->itemText(i));
    for (const char* kind : {"SMALLINT", "INTEGER", "BIGINT", "NUMERIC(18,2)", "FLOAT", "DOUBLE PRECISION", "DATE",
                             "TIME", "TIMESTAMP", "CHAR(10)", "VARCHAR(40)", "VARCHAR(40) CHARACTER SET UTF8",
                             "BLOB SUB_TYPE TEXT", "BOOLEAN", "STRING-TABLE", "DECIMAL"}) {
        QVERIFY2(offered.contains(QString::fromLatin1(kind)), kind);
    }
    QCOMPARE(offered.size(), static_cast<int>(Orvane::Interchange::OfferedTypes().size()));
}

int RunKindsTest(int argc, char** argv) {
    KindsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "kinds_test.moc"
