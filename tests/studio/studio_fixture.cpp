#include "studio_fixture.h"

#include "window_driver.h"

#include "studio/background_task.h"
#include "studio/grid_panel.h"
#include "studio/index_panel.h"
#include "studio/main_window.h"
#include "studio/message_banner.h"
#include "studio/table_document.h"
#include "studio/table_list_panel.h"

#include <orvane/authoring/gauthoring.h>
#include <orvane/design/property_grid.h>
#include <orvane/platform/string.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace Platform = Orvane::Platform;

namespace StudioTest {

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList RowsInFile(const QString& database, const QString& table) {
    Orvane::Data::GAuthoring authoring(database.toStdU16String());
    const auto loaded = authoring.Table(table.toStdU16String());
    QStringList rows;
    for (const Platform::DataRow& row : loaded->Rows()) {
        QStringList fields;
        for (const Platform::Value& value : row.ItemArray())
            fields.append(value.IsNull() ? QStringLiteral("<null>") : QString::fromStdU16String(value.ToString()));
        rows.append(fields.join(QLatin1Char('|')));
    }
    return rows;
}

void MakeNumberedTable(const QString& database, const QString& name, int rows) {
    auto authoring = Orvane::Data::GAuthoring::Create(database.toStdU16String());
    QVERIFY(authoring != nullptr);
    Platform::DataTable table(name.toStdU16String());
    table.Columns().Add(Platform::DataColumn(u"ID", Platform::DataType::Int32));
    Platform::DataColumn text(u"NAME", Platform::DataType::String);
    text.SetMaxLength(40);
    table.Columns().Add(text);
    for (int r = 1; r <= rows; ++r) {
        Platform::DataRow row = table.NewRow();
        row.Set(0, Platform::Value(int32_t{r}));
        row.Set(1, Platform::Value(u"row " + Platform::ToString(int64_t{r})));
        table.Rows().Add(std::move(row));
    }
    try {
        authoring->Save(table, nullptr);
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
}

StudioFixture::StudioFixture() = default;

StudioFixture::~StudioFixture() = default;

namespace {

QtMessageHandler g_TestLog = nullptr;

// The offscreen platform says of each window whose size hints change that it
// cannot pass them on, and that it cannot raise a window or grab the
// keyboard; that is noise in the test's output. The rest goes to the test's
// log.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (g_TestLog != nullptr)
        g_TestLog(type, context, message);
}

}  // namespace

void StudioFixture::SetUpCase() {
    QStandardPaths::setTestModeEnabled(true);  // recent files in a settings file of the test's own
    // The test library installs its handler as the test class starts.
    QtMessageHandler current = qInstallMessageHandler(QuietOffscreen);
    if (current != QuietOffscreen)
        g_TestLog = current;
}

void StudioFixture::SetUp(std::unique_ptr<Studio::UserDialogs> dialogs) {
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    QVERIFY(QDir::setCurrent(m_Dir->path()));
    m_Dialogs = nullptr;
    if (!dialogs) {
        auto scripted = std::make_unique<ScriptedDialogs>();
        m_Dialogs = scripted.get();
        dialogs = std::move(scripted);
    }
    m_Window = std::make_unique<Studio::MainWindow>(std::move(dialogs));
    // The offscreen screen is 800 x 600: the window fits it, so that the
    // drop-down opens under its property, as on a desktop.
    m_Window->setGeometry(0, 0, 800, 600);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
}

void StudioFixture::TearDown() {
    if (m_Window) {
        if (m_Dialogs != nullptr)
            m_Dialogs->saveChoice = Studio::SaveChoice::Discard;
        // Unsaved changes are let go without a question.
        if (m_Window->Document() != nullptr)
            m_Window->Document()->MarkSaved();
        m_Window->close();
    }
    m_Window.reset();
    QDir::setCurrent(QDir::tempPath());
    m_Dir.reset();
}

QTableView& StudioFixture::View() { return m_Window->Grid().View(); }

void StudioFixture::MakePeopleTable() {
    m_Dialogs->createPath = Path(QStringLiteral("people.fdb"));
    Trigger(*m_Window, "actionNewDatabase");
    QVERIFY(m_Window->Session() != nullptr);
    QCOMPARE(m_Window->windowTitle(), QStringLiteral("people.fdb[*] - Orvane Studio"));

    m_Dialogs->texts = {QStringLiteral("people")};
    Trigger(*m_Window, "actionNewTable");
    QVERIFY(m_Window->Document() != nullptr);
    QCOMPARE(m_Window->Document()->Name(), QStringLiteral("PEOPLE"));
    m_Dialogs->columns = {{QStringLiteral("id"), QStringLiteral("INTEGER")},
                          {QStringLiteral("name"), QStringLiteral("VARCHAR(20)")},
                          {QStringLiteral("city"), QStringLiteral("varchar(20)")}};
    for (int i = 0; i < 3; ++i)
        Click(*m_Window, "AddColumn");
    QCOMPARE(View().model()->columnCount(), 3);
    QCOMPARE(View().model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("CITY"));

    const QStringList rows[] = {{"1", "Anna", "Oslo"}, {"2", "Bruno", "Rome"}, {"3", "Chloé", ""}};
    for (const QStringList& row : rows) {
        Click(*m_Window, "AddRow");
        const int r = View().model()->rowCount() - 1;
        for (int c = 0; c < 3; ++c) {
            if (!row[c].isEmpty())
                TypeCell(View(), r, c, row[c]);
        }
    }
    QCOMPARE(View().model()->rowCount(), 3);
    QVERIFY2(!m_Window->Banner().IsError(), qPrintable(m_Window->Banner().text()));
    QCOMPARE(CellText(View(), 2, 1), QStringLiteral("Chloé"));
    QVERIFY(m_Window->isWindowModified());
}

void StudioFixture::DefineUniqueIndex(const QString& name, const QString& column, const QString& screenshot) {
    m_Dialogs->texts = {name};
    Click(*m_Window, "AddIndex");
    auto& grid = m_Window->Indices().Grid();
    QCOMPARE(grid.findChild<QLineEdit*>(QStringLiteral("NameValue"))->text(), name.toUpper());
    bool opened = false;
    WhenPopupOpens([&](QWidget& popup) {
        opened = true;
        ClickColumnEntry(popup, column);
        if (!screenshot.isEmpty())
            SaveScreenshot(*m_Window, screenshot, &popup);
        QTest::keyClick(popup.focusWidget() ? popup.focusWidget() : &popup, Qt::Key_Escape);
    });
    QTimer::singleShot(3000, &grid, [&grid] { grid.EditorService().CloseDropDown(); });
    QTest::mouseClick(grid.findChild<QToolButton*>(QStringLiteral("ColumnsDropDown")), Qt::LeftButton);
    QVERIFY(opened);
    QCOMPARE(grid.findChild<QLineEdit*>(QStringLiteral("ColumnsValue"))->text(), QStringLiteral("1 columns"));
    auto* unique = grid.findChild<QCheckBox*>(QStringLiteral("UniqueValue"));
    QTest::mouseClick(unique, Qt::LeftButton, {}, QPoint(8, unique->height() / 2));
    QVERIFY(m_Window->Document()->Indices().back()->Unique());
}

void StudioFixture::OpenAndLoad(const QString& database, const QString& table) {
    QVERIFY(m_Dialogs != nullptr);
    m_Dialogs->openPath = database;
    Trigger(*m_Window, "actionOpenDatabase");
    QVERIFY2(m_Window->Session() != nullptr, qPrintable(m_Window->Banner().text()));
    ClickTable(*m_Window, table);
    QVERIFY2(m_Window->Document() != nullptr && m_Window->Document()->Name() == table,
             qPrintable(m_Window->Banner().text()));
}

}  // namespace StudioTest
