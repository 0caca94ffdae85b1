// Loads and saves off the window's thread, as a user sees them: a progress
// window with the step in words and a Cancel that cancels, the window alive
// meanwhile (its timers fire, it repaints) while what the user does to it is
// held back. Each load or save is stopped at a statement of its own (the
// statement observer holds the work there) so that the window can be looked
// at and Cancel clicked at that point. A cancelled save leaves the old table
// whole: the file is checked from outside (the engine's validation, the
// rows, indices and leftovers as a fresh attachment sees them) and the next
// save goes through.
#include "studio_fixture.h"
#include "window_driver.h"

#include "engine_validation.h"

#include "studio/background_task.h"
#include "studio/grid_panel.h"
#include "studio/main_window.h"
#include "studio/message_banner.h"
#include "studio/progress_window.h"
#include "studio/table_document.h"

#include <orvane/authoring/gauthoring.h>
#include "db/statement_observer.h"
#include <orvane/platform/string.h>

#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <condition_variable>
#include <mutex>

using namespace StudioTest;

namespace {

// Holds the work at the first statement that begins with a text, until the
// window's side lets it go on.
class StatementHold {
public:
    explicit StatementHold(std::string prefix) : m_Prefix(std::move(prefix)) {
        Orvane::DB::SetStatementObserver([this](std::string_view statement) {
            if (statement.rfind(m_Prefix, 0) != 0)
                return;
            std::unique_lock lock(m_Mutex);
            if (m_Held)
                return;
            m_Held = true;
            m_Changed.notify_all();
            m_Changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_Released; });
        });
    }
    ~StatementHold() {
        Release();
        Orvane::DB::SetStatementObserver(nullptr);
    }
    bool Held() {
        std::lock_guard lock(m_Mutex);
        return m_Held;
    }
    void Release() {
        std::lock_guard lock(m_Mutex);
        m_Released = true;
        m_Changed.notify_all();
    }

private:
    std::string m_Prefix;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Held = false;
    bool m_Released = false;
};

// What a fresh attachment finds besides the table: saves under way and
// temporary tables, by isql.
QString Leftovers(const QString& file) {
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), file});
    isql.waitForStarted();
    isql.write(
        "SET LIST ON; SELECT COUNT(*) AS PENDING FROM RDB$PENDING_SAVES;\n"
        "SELECT COUNT(*) AS TEMPORARY FROM RDB$RELATIONS WHERE RDB$RELATION_NAME CONTAINING '$OV';\nQUIT;\n");
    isql.closeWriteChannel();
    isql.waitForFinished(30000);
    return QString::fromUtf8(isql.readAllStandardOutput()).simplified();
}

// Clicks the progress window's Cancel and waits until the window says that
// the request went out (the library's cancel has been called by then).
void ClickCancel(Studio::ProgressWindow& progress) {
    QTest::mouseClick(&progress.CancelButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(progress.Text().startsWith(QStringLiteral("Cancelling: ")), 10000);
}

}  // namespace

class BackgroundTest : public StudioFixture {
    Q_OBJECT

private slots:
    void initTestCase() {
        SetUpCase();
        Studio::BackgroundTask::SetShowDelay(0);
    }
    void init() { SetUp(); }
    void cleanup() {
        Orvane::DB::SetStatementObserver(nullptr);
        TearDown();
    }

    void ALoadShowsItsProgressAndItsCancelKeepsTheWindowAsItWas();
    void ACancelledSaveLeavesTheOldTableWholeAndTheNextSaveGoesThrough();
    void TheLastStepsOfASaveCannotBeCancelled();

private:
    // Runs `action`, which starts work that `hold` stops at; meanwhile,
    // once the progress window shows the held work, runs `atHold` on it and
    // lets the work go on. False when the work never got there.
    bool WhileHeld(StatementHold& hold, const std::function<void()>& action,
                   const std::function<void(Studio::ProgressWindow&)>& atHold);
};

bool BackgroundTest::WhileHeld(StatementHold& hold, const std::function<void()>& action,
                               const std::function<void(Studio::ProgressWindow&)>& atHold) {
    bool reached = false;
    int ticks = 0;
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, this, [&] {
        ++ticks;  // the window's event loop runs while the work is under way
        auto* progress = m_Window->findChild<Studio::ProgressWindow*>(QStringLiteral("ProgressWindow"));
        if (reached || !hold.Held() || progress == nullptr || !progress->isVisible())
            return;
        reached = true;
        QTest::qWait(100);  // the progress window shows the held step
        atHold(*progress);
        hold.Release();
    });
    watch.start();
    action();
    watch.stop();
    hold.Release();
    return reached && ticks > 0;
}

void BackgroundTest::ALoadShowsItsProgressAndItsCancelKeepsTheWindowAsItWas() {
    const QString file = Path(QStringLiteral("load.fdb"));
    MakeNumberedTable(file, QStringLiteral("SMALL"), 2);
    {
        Orvane::Data::GAuthoring authoring(file.toStdU16String());
        auto big = authoring.Table(u"SMALL");
        big->SetTableName(u"BIG");
        for (int r = 3; r <= 3000; ++r) {
            Orvane::Platform::DataRow row = big->NewRow();
            row.Set(0, Orvane::Platform::Value(int32_t{r}));
            big->Rows().Add(std::move(row));
        }
        authoring.Save(*big, nullptr);
    }
    OpenAndLoad(file, QStringLiteral("SMALL"));
    if (QTest::currentTestFailed())
        return;
    const QString title = m_Window->windowTitle();

    QString shown;
    bool inputHeldBack = false;
    {
        StatementHold hold("SELECT * FROM BIG");
        QVERIFY(WhileHeld(
            hold, [&] { ClickTable(*m_Window, QStringLiteral("BIG")); },
            [&](Studio::ProgressWindow& progress) {
                shown = progress.Text();
                QVERIFY(progress.CancelButton().isEnabled());
                SaveScreenshot(*m_Window, QStringLiteral("loading_progress.png"), &progress);
                // What the user does to the window waits: a
                // click on another table starts nothing.
                ClickTable(*m_Window, QStringLiteral("SMALL"));
                inputHeldBack =
                    m_Window->Document()->Name() == QStringLiteral("SMALL") && Studio::BackgroundTask::Running();
                ClickCancel(progress);
            }));
    }
    QCOMPARE(shown, QStringLiteral("Reading the rows of BIG..."));
    QVERIFY(inputHeldBack);
    QCOMPARE(m_Window->Banner().text(), QStringLiteral("Loading BIG was cancelled."));
    QVERIFY(!m_Window->Banner().IsError());
    QCOMPARE(m_Window->Document()->Name(), QStringLiteral("SMALL"));
    QCOMPARE(m_Window->windowTitle(), title);
    QCOMPARE(m_Window->findChild<QListWidget*>(QStringLiteral("TableList"))->currentItem()->text(),
             QStringLiteral("SMALL"));
    QVERIFY(m_Window->findChild<Studio::ProgressWindow*>() == nullptr);

    // Not cancelled, the same load brings the rows.
    {
        StatementHold hold("SELECT * FROM BIG");
        QVERIFY(WhileHeld(
            hold, [&] { ClickTable(*m_Window, QStringLiteral("BIG")); }, [](Studio::ProgressWindow&) {}));
    }
    QCOMPARE(m_Window->Document()->Name(), QStringLiteral("BIG"));
    QCOMPARE(View().model()->rowCount(), 3000);
    QCOMPARE(m_Window->RowCount().text(), QStringLiteral("3000 rows"));
}

void BackgroundTest::ACancelledSaveLeavesTheOldTableWholeAndTheNextSaveGoesThrough() {
    MakePeopleTable();
    if (QTest::currentTestFailed())
        return;
    DefineUniqueIndex(QStringLiteral("IDX_PEOPLE_ID"), QStringLiteral("ID"));
    Trigger(*m_Window, "actionSaveTable");
    const QString file = Path(QStringLiteral("people.fdb"));
    const QStringList old = RowsInFile(file, QStringLiteral("PEOPLE"));

    // The old table, whole, as the engine (which needs the file to itself:
    // the window lets it go) and a fresh attachment see it.
    auto expectOldTable = [&] {
        QVERIFY(m_Window->CloseDatabase());
        const std::string validation = TestSupport::EngineValidation(file.toStdString());
        QVERIFY2(validation.empty(), validation.c_str());
        QCOMPARE(RowsInFile(file, QStringLiteral("PEOPLE")), old);
        {
            Orvane::Data::GAuthoring authoring(file.toStdU16String());
            const auto indices = authoring.Indices(u"PEOPLE");
            QCOMPARE(indices.size(), std::size_t{1});
            QCOMPARE(QString::fromStdU16String(indices[0]->ToString()), QStringLiteral("[IDX_PEOPLE_ID] (1)"));
        }
        QVERIFY2(Leftovers(file).contains(QStringLiteral("PENDING 0 TEMPORARY 0")), qPrintable(Leftovers(file)));
    };
    auto rename = [&] { TypeCell(View(), 0, 1, QStringLiteral("Anne")); };
    auto addColumn = [&] {
        m_Dialogs->columns = {{QStringLiteral("age"), QStringLiteral("SMALLINT")}};
        Click(*m_Window, "AddColumn");
    };
    // Same columns (filled in place) and new columns (built aside and
    // swapped in): each cancelled as its first row goes in.
    const struct {
        const char* what;
        std::function<void()> edit;
        const char* statement;
    } saves[] = {
        {"in place", rename, "INSERT INTO PEOPLE "},
        {"swapped", addColumn, "INSERT INTO PEOPLE_NEW$OV"},
    };
    for (const auto& save : saves) {
        save.edit();
        {
            StatementHold hold(save.statement);
            QVERIFY2(WhileHeld(
                         hold, [&] { Trigger(*m_Window, "actionSaveTable"); },
                         [&](Studio::ProgressWindow& progress) {
                             QCOMPARE(progress.Text(), QStringLiteral("Saving table PEOPLE: Writing rows..."));
                             if (std::string(save.what) == "swapped")
                                 SaveScreenshot(*m_Window, QStringLiteral("saving_progress.png"), &progress);
                             ClickCancel(progress);
                         }),
                     save.what);
        }
        QCOMPARE(m_Window->Banner().text(),
                 QStringLiteral("Saving table PEOPLE was cancelled. The table in the file is as it was."));
        QVERIFY(m_Window->Document()->Modified());
        m_Dialogs->saveChoice = Studio::SaveChoice::Discard;
        expectOldTable();
        OpenAndLoad(file, QStringLiteral("PEOPLE"));
    }
    // Saved without a cancel, the file has the edited table.
    rename();
    addColumn();
    Trigger(*m_Window, "actionSaveTable");
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    QVERIFY(m_Window->CloseDatabase());
    QCOMPARE(RowsInFile(file, QStringLiteral("PEOPLE")).first(), QStringLiteral("1|Anne|Oslo|<null>"));
    const std::string validation = TestSupport::EngineValidation(file.toStdString());
    QVERIFY2(validation.empty(), validation.c_str());
}

void BackgroundTest::TheLastStepsOfASaveCannotBeCancelled() {
    MakePeopleTable();
    if (QTest::currentTestFailed())
        return;
    Trigger(*m_Window, "actionSaveTable");
    m_Dialogs->columns = {{QStringLiteral("age"), QStringLiteral("SMALLINT")}};
    Click(*m_Window, "AddColumn");
    // The swap drops the old table past the point of no return.
    QString shown;
    bool enabled = true;
    {
        StatementHold hold("DROP TABLE PEOPLE");
        QVERIFY(WhileHeld(
            hold, [&] { Trigger(*m_Window, "actionSaveTable"); },
            [&](Studio::ProgressWindow& progress) {
                shown = progress.Text();
                enabled = progress.CancelButton().isEnabled();
                // Escape, as Cancel, does nothing now.
                QTest::keyClick(&progress, Qt::Key_Escape);
            }));
    }
    QCOMPARE(shown, QStringLiteral("Saving table PEOPLE: Replacing the table... This step cannot be cancelled."));
    QVERIFY(!enabled);
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    QVERIFY(!m_Window->Document()->Modified());
    QCOMPARE(RowsInFile(Path(QStringLiteral("people.fdb")), QStringLiteral("PEOPLE")).size(), 3);
}

int RunBackgroundTest(int argc, char** argv) {
    BackgroundTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "background_test.moc"
