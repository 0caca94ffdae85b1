// The window's furniture: the icons of its actions (the sort actions show
// the library's own arrow glyphs), Help › About with the version, messages
// that fade (reports) or stay until dismissed (failures), and the program
// itself, which says so and exits with status 1 where there is no display.
#include "studio_fixture.h"
#include "window_driver.h"

#include "studio/main_window.h"
#include "studio/message_banner.h"

#include <orvane/core/version.h>
#include <orvane/drawing/inline_bitmaps.h>

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QToolButton>

using namespace StudioTest;

class LookTest : public StudioFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpCase(); }
    void init() { SetUp(); }
    void cleanup() {
        Studio::MessageBanner::SetInfoDuration(8000);
        TearDown();
    }

    void ActionsHaveIconsAndAboutGivesTheVersion();
    void ReportsFadeAndFailuresStayUntilDismissed();
    void WithoutADisplayTheProgramSaysSo();
};

void LookTest::ActionsHaveIconsAndAboutGivesTheVersion() {
    for (const char* name : {"actionNewDatabase", "actionOpenDatabase", "actionNewTable", "actionSaveTable",
                             "actionUndo", "actionRedo", "actionImportCsv", "actionExportCsv", "actionDeleteTable"}) {
        auto* action = m_Window->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(action != nullptr && !action->icon().isNull(), name);
    }
    // The sort actions: the library's up and down arrows, pixel for pixel.
    const struct {
        const char* action;
        Orvane::Drawing::InlineBitmaps::Bitmaps glyph;
    } sorts[] = {{"actionSortAscending", Orvane::Drawing::InlineBitmaps::UpArrow},
                 {"actionSortDescending", Orvane::Drawing::InlineBitmaps::DownArrow}};
    for (const auto& sort : sorts) {
        const QImage glyph = Orvane::Drawing::InlineBitmaps::InlineBitmap(sort.glyph);
        const QIcon icon = m_Window->findChild<QAction*>(QString::fromLatin1(sort.action))->icon();
        const QImage shown = icon.pixmap(glyph.size()).toImage();
        QCOMPARE(shown.size(), glyph.size());
        for (int y = 0; y < glyph.height(); ++y) {
            for (int x = 0; x < glyph.width(); ++x)
                QCOMPARE(qAlpha(shown.pixel(x, y)), qAlpha(glyph.pixel(x, y)));
        }
    }
    QVERIFY(!m_Window->windowIcon().isNull());

    QString about;
    WhenModalOpens([&](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        QVERIFY(box != nullptr);
        about = box->text();
        SaveScreenshot(*m_Window, QStringLiteral("about.png"), box);
        box->accept();
    });
    Trigger(*m_Window, "actionAbout");
    QVERIFY2(about.contains(QStringLiteral("Orvane Studio %1").arg(QString::fromLatin1(Orvane::LibraryVersion()))),
             qPrintable(about));
}

void LookTest::ReportsFadeAndFailuresStayUntilDismissed() {
    Studio::MessageBanner& banner = m_Window->Banner();
    Studio::MessageBanner::SetInfoDuration(100);
    banner.ShowInfo(QStringLiteral("Saved."));
    QVERIFY(banner.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!banner.isVisible(), 5000);
    QCOMPARE(banner.text(), QString());

    banner.ShowError(QStringLiteral("Refused."));
    QTest::qWait(1000);
    QVERIFY(banner.isVisible());
    QCOMPARE(banner.text(), QStringLiteral("Refused."));
    QTest::mouseClick(banner.findChild<QToolButton*>(QStringLiteral("DismissMessage")), Qt::LeftButton);
    QVERIFY(!banner.isVisible());
    // A failure that follows a report is not faded away with it.
    banner.ShowInfo(QStringLiteral("Saved."));
    banner.ShowError(QStringLiteral("Refused again."));
    QTest::qWait(500);
    QVERIFY(banner.isVisible() && banner.IsError());
}

void LookTest::WithoutADisplayTheProgramSaysSo() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    const struct {
        QStringList arguments;
        int status;
        QString says;
    } runs[] = {
        {{}, 1, QStringLiteral("there is no display")},
        {{QStringLiteral("--version")},
         0,
         QStringLiteral("orvane-studio %1").arg(QString::fromLatin1(Orvane::LibraryVersion()))},
        {{QStringLiteral("--help")}, 0, QStringLiteral("--screenshot <FILE>")},
    };
    for (const auto& run : runs) {
        QProcess studio;
        studio.setProcessEnvironment(environment);
        studio.start(QStringLiteral(STUDIO_PROGRAM), run.arguments);
        QVERIFY(studio.waitForFinished(30000));
        QCOMPARE(studio.exitStatus(), QProcess::NormalExit);
        QCOMPARE(studio.exitCode(), run.status);
        const QString out = QString::fromUtf8(studio.readAllStandardOutput() + studio.readAllStandardError());
        QVERIFY2(out.contains(run.says), qPrintable(out));
    }
}

int RunLookTest(int argc, char** argv) {
    LookTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "look_test.moc"
