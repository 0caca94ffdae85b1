#include "studio/main_window.h"
#include "interchange/database_paths.h"

#include "studio/csv_transfer.h"
#include "studio/database_session.h"
#include "studio/grid_panel.h"
#include "studio/image_viewer.h"
#include "studio/index_panel.h"
#include "studio/progress_window.h"
#include "studio/message_banner.h"
#include "studio/recent_files.h"
#include "studio/save_report.h"
#include "studio/table_document.h"
#include "studio/table_list_panel.h"
#include "studio/user_dialogs.h"
#include "interchange/identifier.h"

#include <orvane/db/session_settings.h>
#include <orvane/platform/string.h>

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace Platform = Orvane::Platform;

namespace Studio {

namespace {

// A save builds the new table under the name and a suffix of 8 characters;
// the catalog keeps 31.
constexpr std::size_t kMaxTableName = Orvane::Interchange::kMaxIdentifierLength - 8;

}  // namespace

MainWindow::MainWindow(std::unique_ptr<UserDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent),
      m_Dialogs(dialogs ? std::move(dialogs) : std::make_unique<UserDialogs>()),
      m_Banner(new MessageBanner),
      m_Tables(new TableListPanel),
      m_Grid(new GridPanel(*m_Dialogs)),
      m_Indices(new IndexPanel(*m_Dialogs)),
      m_Viewer(new ImageViewer),
      m_Tabs(new QTabWidget) {
    setObjectName(QStringLiteral("StudioWindow"));
    m_Dialogs->SetParent(this);
    m_Tabs->setObjectName(QStringLiteral("CentralTabs"));
    m_Tabs->addTab(m_Grid, QStringLiteral("Table"));
    m_Tabs->addTab(m_Viewer, QStringLiteral("Image"));

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(m_Tables);
    splitter->addWidget(m_Tabs);
    splitter->addWidget(m_Indices);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 4);
    splitter->setStretchFactor(2, 1);
    splitter->setSizes({300, 600, 280});

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_Banner);
    layout->addWidget(splitter, 1);
    setCentralWidget(central);

    connect(m_Tables, &TableListPanel::TableChosen, this, [this](const QString& name) {
        if (!LoadTable(name))
            m_Tables->SetCurrent(m_Document ? m_Document->Name() : QString());
    });
    connect(m_Grid, &GridPanel::Message, this, &MainWindow::ShowError);
    connect(m_Indices, &IndexPanel::Message, this, &MainWindow::ShowError);
    connect(m_Viewer, &ImageViewer::OpenRequested, this, &MainWindow::OpenImage);

    BuildMenus();
    resize(1180, 640);
    SetDocument(nullptr);
    UpdateTitle();
}

MainWindow::~MainWindow() {
    // The panels hold the document; they let it go before it is destroyed.
    m_Grid->SetDocument(nullptr);
    m_Indices->SetDocument(nullptr);
}

void MainWindow::BuildMenus() {
    auto add = [this](QMenu* menu, const QString& text, const char* name, auto slot, QKeySequence shortcut = {}) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    add(file, QStringLiteral("&New database..."), "actionNewDatabase", &MainWindow::NewDatabase, QKeySequence::New);
    add(file, QStringLiteral("&Open database..."), "actionOpenDatabase", &MainWindow::OpenDatabase, QKeySequence::Open);
    add(file, QStringLiteral("Open &server database..."), "actionOpenServerDatabase", &MainWindow::OpenServerDatabase);
    QMenu* recent = file->addMenu(QStringLiteral("&Recent databases"));
    m_Recent = new RecentFiles(recent, this);
    connect(m_Recent, &RecentFiles::Chosen, this, &MainWindow::OpenDatabaseAt);
    add(file, QStringLiteral("&Close database"), "actionCloseDatabase", &MainWindow::CloseDatabase);
    file->addSeparator();
    add(file, QStringLiteral("&Quit"), "actionQuit", &QWidget::close, QKeySequence::Quit);

    QMenu* table = menuBar()->addMenu(QStringLiteral("&Table"));
    add(table, QStringLiteral("&New table..."), "actionNewTable", &MainWindow::NewTable);
    add(table, QStringLiteral("&Save table"), "actionSaveTable", &MainWindow::SaveTable, QKeySequence::Save);
    add(table, QStringLiteral("&Delete table..."), "actionDeleteTable", &MainWindow::DeleteTable);
    table->addSeparator();
    add(table, QStringLiteral("&Import CSV..."), "actionImportCsv", &MainWindow::ImportCsv);
    add(table, QStringLiteral("&Export CSV..."), "actionExportCsv", &MainWindow::ExportCsv);

    QMenu* image = menuBar()->addMenu(QStringLiteral("&Image"));
    add(image, QStringLiteral("&Open image..."), "actionOpenImage", &MainWindow::OpenImage);

    QToolBar* bar = addToolBar(QStringLiteral("Main"));
    bar->setObjectName(QStringLiteral("MainToolBar"));
    for (const char* name : {"actionNewDatabase", "actionOpenDatabase", "actionNewTable", "actionSaveTable",
                             "actionImportCsv", "actionExportCsv"})
        bar->addAction(findChild<QAction*>(QString::fromLatin1(name)));
}

void MainWindow::ShowError(const QString& text) { m_Banner->ShowError(text); }

void MainWindow::UpdateTitle() {
    QString title = QStringLiteral("Orvane Studio");
    if (m_Session) {
        const QString& path = m_Session->Path();
        const QString file = DatabaseSession::IsServerPath(path) ? path : QFileInfo(path).fileName();
        title = file + (m_Document ? QStringLiteral(" - ") + m_Document->Name() : QString()) +
                QStringLiteral("[*] - ") + title;
    }
    setWindowTitle(title);
    setWindowModified(m_Document && m_Document->Modified());
}

void MainWindow::UpdateActions() {
    const bool open = m_Session != nullptr;
    const bool table = m_Document != nullptr;
    for (const char* name : {"actionCloseDatabase", "actionNewTable", "actionImportCsv"})
        findChild<QAction*>(QString::fromLatin1(name))->setEnabled(open);
    for (const char* name : {"actionSaveTable", "actionExportCsv"})
        findChild<QAction*>(QString::fromLatin1(name))->setEnabled(open && table);
    findChild<QAction*>(QStringLiteral("actionDeleteTable"))->setEnabled(open && table && m_Document->InFile());
}

void MainWindow::SetSession(std::unique_ptr<DatabaseSession> session) {
    SetDocument(nullptr);
    m_Session = std::move(session);
    if (m_Session)
        m_Recent->Add(m_Session->Path());
    RefreshTables();
    UpdateTitle();
    UpdateActions();
}

void MainWindow::SetDocument(std::unique_ptr<TableDocument> document) {
    m_Grid->SetDocument(document.get());
    m_Indices->SetDocument(document.get());
    m_Document = std::move(document);
    auto showColumns = [this] { m_Tables->ShowColumns(m_Document ? &m_Document->Table().Columns() : nullptr); };
    if (m_Document) {
        connect(m_Document.get(), &TableDocument::ModifiedChanged, this, &MainWindow::UpdateTitle);
        connect(m_Document.get(), &TableDocument::TableReplaced, this, showColumns);
    }
    showColumns();
    m_Tables->SetCurrent(m_Document ? m_Document->Name() : QString());
    m_Tabs->setCurrentWidget(m_Grid);
    UpdateTitle();
    UpdateActions();
}

void MainWindow::RefreshTables() {
    m_Tables->SetTables(m_Session ? m_Session->TableNames() : QStringList());
    if (m_Document)
        m_Tables->SetCurrent(m_Document->Name());
}

bool MainWindow::KeepChangesSafe() {
    if (!m_Document || !m_Document->Modified())
        return true;
    switch (m_Dialogs->AskToSave(QStringLiteral("Table %1 has unsaved changes. Save them?").arg(m_Document->Name()))) {
        case SaveChoice::Save: return SaveTable();
        case SaveChoice::Discard: return true;
        case SaveChoice::Cancel: return false;
    }
    return false;
}

bool MainWindow::NewDatabase() {
    if (!KeepChangesSafe())
        return false;
    const QString path = m_Dialogs->DatabaseToCreate();
    if (path.isEmpty())
        return false;
    try {
        // The open database stays open when the new one cannot be made.
        SetSession(DatabaseSession::Create(path));
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
        return false;
    }
    m_Banner->ShowInfo(QStringLiteral("Created database %1.").arg(path));
    return true;
}

bool MainWindow::OpenDatabase() {
    const QString path = m_Dialogs->DatabaseToOpen();
    return !path.isEmpty() && OpenDatabaseAt(path);
}

bool MainWindow::OpenServerDatabase() {
    const auto path = m_Dialogs->AskText(QStringLiteral("Open server database"),
                                         QStringLiteral("Database on a server (host:/path/file.fdb)"), {});
    return path && !path->isEmpty() && OpenDatabaseAt(*path);
}

bool MainWindow::OpenDatabaseAt(const QString& path) {
    if (!KeepChangesSafe())
        return false;
    if (DatabaseSession::IsServerPath(path)) {
        const auto credentials = m_Dialogs->AskCredentials(path.section(QLatin1Char(':'), 0, 0));
        if (!credentials)
            return false;
        // Process memory only: the library passes them on every attach.
        Orvane::DB::SessionSettings::SetUserName(credentials->user.toStdString());
        Orvane::DB::SessionSettings::SetPassword(credentials->password.toStdString());
    }
    try {
        // The database open now stays open when the other cannot be opened;
        // the same file is closed first, so that it is attached once.
        if (m_Session && m_Session->Path() == path)
            SetSession(nullptr);
        SetSession(DatabaseSession::Open(path));
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
        return false;
    }
    m_Banner->Clear();
    return true;
}

bool MainWindow::CloseDatabase() {
    if (!KeepChangesSafe())
        return false;
    SetSession(nullptr);
    m_Banner->Clear();
    return true;
}

bool MainWindow::NewTable() {
    if (!m_Session || !KeepChangesSafe())
        return false;
    const auto name = m_Dialogs->AskText(QStringLiteral("New table"), QStringLiteral("Table name"), {});
    if (!name)
        return false;
    std::string checked;
    try {
        checked = Orvane::Interchange::CheckedIdentifier("table", name->toStdString(), kMaxTableName);
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
        return false;
    }
    if (m_Session->TableNames().contains(QString::fromStdString(checked))) {
        ShowError(QStringLiteral("The database has a table %1 already").arg(QString::fromStdString(checked)));
        return false;
    }
    auto document = std::make_unique<TableDocument>(std::make_unique<Platform::DataTable>(Platform::FromUtf8(checked)),
                                                    IndexList{}, false);
    document->SetModified(true);
    SetDocument(std::move(document));
    m_Banner->Clear();
    return true;
}

bool MainWindow::LoadTable(const QString& name) {
    if (!m_Session)
        return false;
    if (m_Document && m_Document->Name() == name)
        return true;
    if (!KeepChangesSafe())
        return false;
    const Platform::String table = name.toStdU16String();
    try {
        ProgressWindow progress(this, QStringLiteral("Loading %1").arg(name));
        std::unique_ptr<Platform::DataTable> data = m_Session->Database().Table(table, progress.Callback());
        IndexList indices = m_Session->Database().Indices(table);
        SetDocument(std::make_unique<TableDocument>(std::move(data), std::move(indices), true));
    } catch (const std::exception& error) {
        ShowError(QStringLiteral("Cannot load table %1: %2").arg(name, FailureText(error, m_Session->Path())));
        return false;
    }
    m_Banner->Clear();
    return true;
}

bool MainWindow::SaveTable() {
    if (!m_Session || !m_Document)
        return false;
    const int rows = m_Document->Table().Rows().Count();
    try {
        ProgressWindow progress(this, QStringLiteral("Saving %1").arg(m_Document->Name()));
        progress.Busy(QStringLiteral("Saving table %1 (%2 rows)...").arg(m_Document->Name()).arg(rows));
        m_Session->Database().Save(m_Document->Table(), &m_Document->Indices());
    } catch (const std::exception& error) {
        const SaveReport report = ReportSaveFailure(error, *m_Document, m_Session->Path());
        if (report.index >= 0)
            m_Indices->SelectIndex(report.index);
        if (report.row >= 0)
            m_Grid->SelectRow(report.row);
        ShowError(report.message);
        RefreshTables();
        return false;
    }
    m_Document->SetInFile(true);
    m_Document->SetModified(false);
    RefreshTables();
    UpdateActions();
    m_Banner->ShowInfo(QStringLiteral("Saved table %1: %2 rows, %3 indices.")
                           .arg(m_Document->Name())
                           .arg(rows)
                           .arg(m_Document->Indices().size()));
    return true;
}

bool MainWindow::DeleteTable() {
    if (!m_Session || !m_Document || !m_Document->InFile())
        return false;
    const QString name = m_Document->Name();
    if (!m_Dialogs->Confirm(QStringLiteral("Delete table"),
                            QStringLiteral("Delete table %1 and all its rows from the database?").arg(name)))
        return false;
    // The library reports nothing: the listing tells whether it is gone.
    m_Session->Database().DeleteTable(name.toStdU16String());
    if (m_Session->TableNames().contains(name)) {
        ShowError(QStringLiteral("Table %1 could not be deleted.").arg(name));
        return false;
    }
    SetDocument(nullptr);
    RefreshTables();
    m_Banner->ShowInfo(QStringLiteral("Deleted table %1.").arg(name));
    return true;
}

bool MainWindow::ImportCsv() {
    if (!m_Session || !KeepChangesSafe())
        return false;
    const QString csv = m_Dialogs->CsvToImport();
    if (csv.isEmpty())
        return false;
    const auto name = m_Dialogs->AskText(QStringLiteral("Import CSV"), QStringLiteral("Table name"),
                                         QFileInfo(csv).completeBaseName().toUpper());
    if (!name)
        return false;
    try {
        const std::string checked = Orvane::Interchange::CheckedIdentifier("table", name->toStdString(), kMaxTableName);
        const bool replacing = m_Session->TableNames().contains(QString::fromStdString(checked));
        auto table = std::make_unique<Platform::DataTable>(Studio::ImportCsv(csv, QString::fromStdString(checked)));
        IndexList indices;
        if (replacing)
            indices = m_Session->Database().Indices(table->TableName());
        auto document = std::make_unique<TableDocument>(std::move(table), std::move(indices), replacing);
        document->SetModified(true);
        SetDocument(std::move(document));
        m_Banner->ShowInfo(QStringLiteral("Read %1 rows from %2 into table %3%4; save the table to store it.")
                               .arg(m_Document->Table().Rows().Count())
                               .arg(csv, QString::fromStdString(checked),
                                    replacing ? QStringLiteral(" (replacing the table in the file)") : QString()));
    } catch (const std::exception& error) {
        ShowError(QStringLiteral("Cannot import %1: %2").arg(csv, QString::fromUtf8(error.what())));
        return false;
    }
    return true;
}

bool MainWindow::ExportCsv() {
    if (!m_Session || !m_Document)
        return false;
    const QString csv = m_Dialogs->CsvToExport(m_Document->Name().toLower() + QStringLiteral(".csv"));
    if (csv.isEmpty())
        return false;
    try {
        Studio::ExportCsv(m_Document->Table(), csv, m_Session->Path());
    } catch (const std::exception& error) {
        ShowError(QStringLiteral("Cannot export to %1: %2").arg(csv, QString::fromUtf8(error.what())));
        return false;
    }
    m_Banner->ShowInfo(QStringLiteral("Exported %1 rows of table %2 to %3.")
                           .arg(m_Document->Table().Rows().Count())
                           .arg(m_Document->Name(), csv));
    return true;
}

bool MainWindow::OpenImage() {
    const QString path = m_Dialogs->ImageToOpen();
    if (path.isEmpty())
        return false;
    const QString error = m_Viewer->ShowFile(path);
    m_Tabs->setCurrentWidget(m_Viewer);
    if (!error.isEmpty()) {
        ShowError(error);
        return false;
    }
    m_Banner->Clear();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (KeepChangesSafe())
        event->accept();
    else
        event->ignore();
}

}  // namespace Studio
