// A database on a Firebird server, opened as a user does: its host:/path
// typed into the window's question, the user and password into the login
// dialog. A wrong password is refused in words and leaves the database that
// is open; the right one opens, lists, loads and saves through the server;
// the login is kept in memory only, never in the settings. Runs in the test
// command's server stage (ORVANE_TEST_DB_HOST names the private server,
// ISC_USER and ISC_PASSWORD its login); skipped on the embedded engine.
#include "studio_fixture.h"
#include "window_driver.h"

#include "test_database.h"

#include "studio/main_window.h"
#include "studio/message_banner.h"
#include "studio/table_document.h"
#include "studio/user_dialogs.h"

#include <orvane/db/session_settings.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include <sys/stat.h>

using namespace StudioTest;

class ServerTest : public StudioFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpCase(); }
    void init() { SetUp(std::make_unique<Studio::UserDialogs>()); }
    void cleanup() {
        TearDown();
        // The studio set the process's login; the environment's comes back.
        Orvane::DB::SessionSettings::SetUserName(qEnvironmentVariable("ISC_USER").toStdString());
        Orvane::DB::SessionSettings::SetPassword(qEnvironmentVariable("ISC_PASSWORD").toStdString());
    }

    void OpensWithTheUserAndPasswordAndRefusesAWrongOne();

private:
    // Opens the server path through the window's two questions.
    void OpenAs(const QString& path, const QString& user, const QString& password);
};

void ServerTest::OpenAs(const QString& path, const QString& user, const QString& password) {
    int asked = 0;
    WhenModalOpens([&](QWidget& question) {
        ++asked;
        auto* text = question.findChild<QLineEdit*>();
        text->setText(path);
        WhenModalOpens([&](QWidget& login) {
            ++asked;
            const QList<QLineEdit*> fields = login.findChildren<QLineEdit*>();
            QCOMPARE(fields.size(), 2);
            QCOMPARE(fields[1]->echoMode(), QLineEdit::Password);
            for (int i = 0; i < 2; ++i) {
                fields[i]->selectAll();
                QTest::keyClick(fields[i], Qt::Key_Backspace);
                QTest::keyClicks(fields[i], i == 0 ? user : password);
            }
            QTest::mouseClick(login.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QTest::keyClick(text, Qt::Key_Return);
    });
    Trigger(*m_Window, "actionOpenServerDatabase");
    QCOMPARE(asked, 2);
}

void ServerTest::OpensWithTheUserAndPasswordAndRefusesAWrongOne() {
    if (!TestSupport::UsingServer())
        QSKIP("runs against the test command's private server (ORVANE_TEST_DB_HOST)");
    // The server (not root) creates the file in the test's folder.
    QVERIFY(::chmod(m_Dir->path().toLocal8Bit().constData(), 0777) == 0);
    const QString path = QString::fromStdString(TestSupport::DatabasePath(m_Dir->path().toStdString(), "served.fdb"));
    MakeNumberedTable(path, QStringLiteral("SERVED"), 4);
    const QString user = qEnvironmentVariable("ISC_USER");
    const QString password = qEnvironmentVariable("ISC_PASSWORD");
    QVERIFY(!password.isEmpty());

    OpenAs(path, user, password + QStringLiteral("-wrong"));
    QVERIFY(m_Window->Session() == nullptr);
    QVERIFY2(m_Window->Banner().IsError() && m_Window->Banner().text().startsWith(QStringLiteral("Cannot open ")),
             qPrintable(m_Window->Banner().text()));
    QVERIFY2(!m_Window->Banner().text().contains(password), "the banner shows the password");

    OpenAs(path, user, password);
    QVERIFY2(m_Window->Session() != nullptr, qPrintable(m_Window->Banner().text()));
    QCOMPARE(m_Window->windowTitle(), path + QStringLiteral("[*] - Orvane Studio"));
    ClickTable(*m_Window, QStringLiteral("SERVED"));
    QVERIFY(m_Window->Document() != nullptr);
    QCOMPARE(View().model()->rowCount(), 4);
    TypeCell(View(), 3, 1, QStringLiteral("through the server"));
    Trigger(*m_Window, "actionSaveTable");
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    QCOMPARE(RowsInFile(path, QStringLiteral("SERVED")).last(), QStringLiteral("4|through the server"));
    SaveScreenshot(*m_Window, QStringLiteral("server_database.png"));

    // The settings keep the path among the recent databases, and no login.
    QSettings settings;
    settings.sync();
    QVERIFY(settings.value(QStringLiteral("recentDatabases")).toStringList().contains(path));
    QFile file(settings.fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(!file.readAll().contains(password.toUtf8()), "the settings hold the password");
}

int RunServerTest(int argc, char** argv) {
    ServerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "server_test.moc"
