#include "studio/main_window.h"

#include "studio/background_task.h"
#include "studio/csv_transfer.h"
#include "studio/database_session.h"
#include "studio/grid_panel.h"
#include "studio/image_viewer.h"
#include "studio/index_panel.h"
#include "studio/message_banner.h"
#include "studio/recent_files.h"
#include "studio/save_report.h"
#include "studio/studio_icons.h"
#include "studio/table_document.h"
#include "studio/table_list_panel.h"
#include "studio/table_release.h"
#include "studio/user_dialogs.h"
#include "interchange/identifier.h"

#include <orvane/authoring/data_exception.h>
#include <orvane/core/version.h>
#include <orvane/db/session_settings.h>
#include <orvane/platform/string.h>

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUndoGroup>
#include <QVBoxLayout>

namespace Platform = Orvane::Platform;

namespace Studio {

namespace {

// A save builds the new table under the name and a suffix of 8 characters;
// the catalog keeps 31.
constexpr std::size_t kMaxTableName = Orvane::Interchange::kMaxIdentifierLength - 8;

// Whether a failure is the cancel the user asked for: the work's own stop,
// or the library's report of a statement or step it cancelled.
bool IsCancel(const std::exception& error, const TaskProgress& progress) {
    if (dynamic_cast<const OperationCancelled*>(&error) != nullptr)
        return true;
    const auto* platform = dynamic_cast<const Platform::Exception*>(&error);
    return progress.CancelRequested() && platform != nullptr &&
           platform->Detail().find("cancelled") != std::string::npos;
}

// The library's load reports the query as one step whose rows come in
// whole: the window shows it as work without a known fraction.
void ReportLoad(TaskProgress& progress, const QString& table, const QString& text, float fraction) {
    if (text == QLatin1String("Sending query..."))
        progress.Report(QStringLiteral("Reading the rows of %1...").arg(table), -1);
    else if (text == QLatin1String("Parsing table..."))
        progress.Report(QStringLiteral("Converting the rows of %1...").arg(table), fraction);
    else
        progress.Report(text, fraction);
}

}  // namespace

MainWindow::MainWindow(std::unique_ptr<UserDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent),
      m_Dialogs(dialogs ? std::move(dialogs) : std::make_unique<UserDialogs>()),
      m_Banner(new MessageBanner),
      m_Tables(new TableListPanel),
      m_Grid(new GridPanel(*m_Dialogs)),
      m_Indices(new IndexPanel(*m_Dialogs)),
      m_Viewer(new ImageViewer),
      m_Tabs(new QTabWidget),
      m_RowCount(new QLabel),
      m_DatabaseLabel(new QLabel),
      m_History(new QUndoGroup(this)) {
    setObjectName(QStringLiteral("StudioWindow"));
    setWindowIcon(StudioIcon());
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
    splitter->setSizes({260, 640, 280});

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_Banner);
    layout->addWidget(splitter, 1);
    setCentralWidget(central);

    m_RowCount->setObjectName(QStringLiteral("RowCount"));
    m_DatabaseLabel->setObjectName(QStringLiteral("DatabaseLabel"));
    statusBar()->addWidget(m_DatabaseLabel, 1);
    statusBar()->addPermanentWidget(m_RowCount);

    connect(m_Tables, &TableListPanel::TableChosen, this, [this](const QString& name) {
        LoadTable(name);
        // The list shows the table being edited, whatever the outcome.
        m_Tables->SetCurrent(m_Document ? m_Document->Name() : QString());
    });
    connect(m_Tables, &TableListPanel::TableHighlighted, this, &MainWindow::ShowColumnsOf);
    connect(m_Grid, &GridPanel::Message, this, &MainWindow::ShowError);
    connect(m_Grid, &GridPanel::RowsShown, this, [this](int shown, int total) {
        if (total < 0)
            m_RowCount->clear();
        else if (shown == total)
            m_RowCount->setText(total == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(total));
        else
            m_RowCount->setText(QStringLiteral("%1 of %2 rows shown").arg(shown).arg(total));
    });
    connect(m_Indices, &IndexPanel::Message, this, &MainWindow::ShowError);
    connect(m_Viewer, &ImageViewer::OpenRequested, this, &MainWindow::OpenImage);

    BuildMenus();
    resize(1180, 680);
    SetDocument(nullptr);
    UpdateTitle();
}

MainWindow::~MainWindow() {
    // The panels hold the document; they let it go before it is destroyed.
    m_Grid->SetDocument(nullptr);
    m_Indices->SetDocument(nullptr);
    if (m_Document)
        m_History->removeStack(&m_Document->History());
    m_Document.reset();
    WaitForReleases();
}

void MainWindow::BuildMenus() {
    auto add = [this](QMenu* menu, const QString& text, const char* name, auto slot, QKeySequence shortcut = {},
                      const QIcon& icon = {}) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        action->setIcon(icon);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    add(file, QStringLiteral("&New database..."), "actionNewDatabase", &MainWindow::NewDatabase, QKeySequence::New,
        Icon(StudioIconKind::NewDatabase));
    add(file, QStringLiteral("&Open database..."), "actionOpenDatabase", &MainWindow::OpenDatabase, QKeySequence::Open,
        Icon(StudioIconKind::OpenDatabase));
    add(file, QStringLiteral("Open &server database..."), "actionOpenServerDatabase", &MainWindow::OpenServerDatabase,
        {}, Icon(StudioIconKind::Server));
    QMenu* recent = file->addMenu(QStringLiteral("&Recent databases"));
    m_Recent = new RecentFiles(recent, this);
    connect(m_Recent, &RecentFiles::Chosen, this, &MainWindow::OpenDatabaseAt);
    add(file, QStringLiteral("&Close database"), "actionCloseDatabase", &MainWindow::CloseDatabase);
    file->addSeparator();
    add(file, QStringLiteral("&Quit"), "actionQuit", &QWidget::close, QKeySequence::Quit);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* undo = m_History->createUndoAction(this, QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setIcon(Icon(StudioIconKind::Undo));
    QAction* redo = m_History->createRedoAction(this, QStringLiteral("&Redo"));
    redo->setObjectName(QStringLiteral("actionRedo"));
    redo->setShortcut(QKeySequence::Redo);
    redo->setIcon(Icon(StudioIconKind::Redo));
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    for (const char* name : {"CopyCells", "PasteCells", "SetNull"})
        edit->addAction(m_Grid->Action(name));
    edit->addSeparator();
    add(
        edit, QStringLiteral("&Filter rows..."), "actionFilter",
        [this] {
            m_Tabs->setCurrentWidget(m_Grid);
            m_Grid->findChild<QWidget*>(QStringLiteral("FilterText"))->setFocus(Qt::ShortcutFocusReason);
        },
        QKeySequence::Find);

    QMenu* table = menuBar()->addMenu(QStringLiteral("&Table"));
    add(table, QStringLiteral("&New table..."), "actionNewTable", &MainWindow::NewTable, {},
        Icon(StudioIconKind::NewTable));
    add(table, QStringLiteral("&Save table"), "actionSaveTable", &MainWindow::SaveTable, QKeySequence::Save,
        Icon(StudioIconKind::Save));
    add(table, QStringLiteral("Re&vert to the file"), "actionRevertTable", &MainWindow::RevertTable, {},
        Icon(StudioIconKind::Revert));
    add(table, QStringLiteral("&Delete table..."), "actionDeleteTable", &MainWindow::DeleteTable, {},
        Icon(StudioIconKind::Delete));
    table->addSeparator();
    for (const char* name : {"AddRow", "RemoveRows", "AddColumn", "RenameColumn", "RetypeColumn", "RemoveColumn"})
        table->addAction(m_Grid->Action(name));
    table->addSeparator();
    // The sort of the current cell's column, as a click on its header gives
    // it, with the library's own arrow glyphs.
    auto sortBy = [this](int how) {
        const int column = m_Grid->CurrentColumn();
        if (column < 0 && how >= 0)
            return;
        ViewSpec spec = m_Grid->Spec();
        spec.sortColumn = how < 0 ? -1 : column;
        spec.descending = how == 1;
        m_Grid->SetSpec(spec);
    };
    add(
        table, QStringLiteral("Sort &ascending"), "actionSortAscending", [sortBy] { sortBy(0); }, {},
        Icon(StudioIconKind::SortAscending));
    add(
        table, QStringLiteral("Sort d&escending"), "actionSortDescending", [sortBy] { sortBy(1); }, {},
        Icon(StudioIconKind::SortDescending));
    add(table, QStringLiteral("The table's &order"), "actionSortNone", [sortBy] { sortBy(-1); });
    table->addSeparator();
    add(table, QStringLiteral("&Import CSV..."), "actionImportCsv", &MainWindow::ImportCsv, {},
        Icon(StudioIconKind::Import));
    add(table, QStringLiteral("&Export CSV..."), "actionExportCsv", &MainWindow::ExportCsv, {},
        Icon(StudioIconKind::Export));

    QMenu* image = menuBar()->addMenu(QStringLiteral("&Image"));
    add(image, QStringLiteral("&Open image..."), "actionOpenImage", &MainWindow::OpenImage, {},
        Icon(StudioIconKind::Image));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, QStringLiteral("&About Orvane Studio"), "actionAbout", &MainWindow::ShowAbout);

    QToolBar* bar = addToolBar(QStringLiteral("Main"));
    bar->setObjectName(QStringLiteral("MainToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const char* name : {"actionNewDatabase", "actionOpenDatabase", "actionNewTable", "actionSaveTable"})
        bar->addAction(findChild<QAction*>(QString::fromLatin1(name)));
    bar->addSeparator();
    // Undo and redo name their step: on the bar as icons, the step in the
    // tooltip and the Edit menu.
    for (QAction* step : {undo, redo}) {
        bar->addAction(step);
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(step)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    bar->addSeparator();
    for (const char* name : {"actionImportCsv", "actionExportCsv"})
        bar->addAction(findChild<QAction*>(QString::fromLatin1(name)));
}

void MainWindow::ShowError(const QString& text) { m_Banner->ShowError(text); }

void MainWindow::ShowAbout() {
    QMessageBox::about(this, QStringLiteral("About Orvane Studio"),
                       QStringLiteral("<h3>Orvane Studio %1</h3>"
                                      "<p>Edits the tables of Firebird database files through the Orvane "
                                      "library, version %1.</p>")
                           .arg(QString::fromLatin1(Orvane::LibraryVersion())));
}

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
    m_DatabaseLabel->setText(m_Session ? m_Session->Path() : QStringLiteral("No database open"));
}

void MainWindow::UpdateActions() {
    const bool open = m_Session != nullptr;
    const bool table = m_Document != nullptr;
    for (const char* name : {"actionCloseDatabase", "actionNewTable", "actionImportCsv"})
        findChild<QAction*>(QString::fromLatin1(name))->setEnabled(open);
    for (const char* name : {"actionSaveTable", "actionExportCsv", "actionSortAscending", "actionSortDescending",
                             "actionSortNone", "actionFilter"})
        findChild<QAction*>(QString::fromLatin1(name))->setEnabled(open && table);
    const bool inFile = open && table && m_Document->InFile();
    findChild<QAction*>(QStringLiteral("actionDeleteTable"))->setEnabled(inFile);
    findChild<QAction*>(QStringLiteral("actionRevertTable"))->setEnabled(inFile && m_Document->Modified());
}

void MainWindow::SetSession(std::unique_ptr<DatabaseSession> session, const QStringList& tables) {
    SetDocument(nullptr);
    if (m_Session && !BackgroundTask::Running()) {
        // Detaching finishes what the engine still has to write (after a
        // large save, a while): off the window's thread.
        std::unique_ptr<DatabaseSession> old = std::move(m_Session);
        TaskProgress progress;
        progress.SetCancellable(false);
        try {
            BackgroundTask::Run(this, QStringLiteral("Closing %1").arg(old->Path()), progress, [&] {
                progress.Report(QStringLiteral("Closing the database..."), -1);
                old.reset();
            });
        } catch (const std::exception&) {
            // Closing reports nothing; the attachment is gone either way.
        }
    }
    m_Session = std::move(session);
    if (m_Session)
        m_Recent->Add(m_Session->Path());
    RefreshTables(tables);
    UpdateTitle();
    UpdateActions();
}

void MainWindow::SetDocument(std::unique_ptr<TableDocument> document) {
    m_Grid->SetDocument(document.get());
    m_Indices->SetDocument(document.get());
    if (m_Document)
        m_History->removeStack(&m_Document->History());
    m_Document = std::move(document);
    auto showColumns = [this] {
        if (m_Document)
            m_Tables->ShowColumns(&m_Document->Table().Columns());
        else
            ShowColumnsOf(m_Tables->Current());
    };
    if (m_Document) {
        m_History->addStack(&m_Document->History());
        m_History->setActiveStack(&m_Document->History());
        connect(m_Document.get(), &TableDocument::ModifiedChanged, this, [this] {
            UpdateTitle();
            UpdateActions();
        });
        connect(m_Document.get(), &TableDocument::TableReplaced, this, showColumns);
    }
    showColumns();
    m_Tables->SetCurrent(m_Document ? m_Document->Name() : QString());
    m_Tabs->setCurrentWidget(m_Grid);
    UpdateTitle();
    UpdateActions();
}

void MainWindow::ShowColumnsOf(const QString& name) {
    if (m_Document && m_Document->Name() == name) {
        m_Tables->ShowColumns(&m_Document->Table().Columns());  // with the edits not saved yet
        return;
    }
    // The catalog alone answers, at once on a table of any size; not while a
    // load or a save uses the database on another thread.
    std::vector<Orvane::Platform::DataColumn> columns;
    if (m_Session && !name.isEmpty() && !BackgroundTask::Running()) {
        try {
            columns = m_Session->Columns(name);
        } catch (const std::exception&) {
            // A table that cannot be read shows no columns; loading it says why.
        }
    }
    m_Tables->ShowColumns(columns);
}

void MainWindow::RefreshTables(const QStringList& tables) {
    m_Tables->SetTables(tables);
    m_Tables->SetCurrent(m_Document ? m_Document->Name() : QString());
}

bool MainWindow::RunDatabaseWork(const QString& title, TaskProgress& progress, const std::function<void()>& work,
                                 const std::function<QString(const std::exception&, bool)>& failed) {
    if (BackgroundTask::Running())
        return false;
    try {
        BackgroundTask::Run(this, title, progress, work);
        return true;
    } catch (const std::exception& error) {
        const bool cancelled = IsCancel(error, progress);
        const QString message = failed(error, cancelled);
        if (!cancelled)
            ShowError(message);
        else
            m_Banner->ShowInfo(message.isEmpty() ? QStringLiteral("%1 was cancelled.").arg(title) : message);
    }
    // A second cancel closed the connection: the database is no longer
    // attached.
    if (progress.Snapshot().cancelRequests > 1 && m_Session) {
        SetSession(nullptr, {});
        ShowError(QStringLiteral("%1 was cancelled by closing the connection; open the database again.").arg(title));
    }
    return false;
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
    if (BackgroundTask::Running() || !KeepChangesSafe())
        return false;
    const QString path = m_Dialogs->DatabaseToCreate();
    if (path.isEmpty())
        return false;
    std::unique_ptr<DatabaseSession> session;
    TaskProgress progress;
    progress.SetCancellable(false);
    // The open database stays open when the new one cannot be made.
    if (!RunDatabaseWork(
            QStringLiteral("Creating %1").arg(path), progress,
            [&] {
                progress.Report(QStringLiteral("Creating the database file..."), -1);
                session = DatabaseSession::Create(path);
            },
            [](const std::exception& error, bool) { return QString::fromUtf8(error.what()); }))
        return false;
    SetSession(std::move(session), {});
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
    if (BackgroundTask::Running() || !KeepChangesSafe())
        return false;
    if (DatabaseSession::IsServerPath(path)) {
        const auto credentials = m_Dialogs->AskCredentials(path.section(QLatin1Char(':'), 0, 0));
        if (!credentials)
            return false;
        // Process memory only: the library passes them on every attach.
        Orvane::DB::SessionSettings::SetUserName(credentials->user.toStdString());
        Orvane::DB::SessionSettings::SetPassword(credentials->password.toStdString());
    }
    // The database open now stays open when the other cannot be opened; the
    // same file is closed first, so that it is attached once.
    if (m_Session && m_Session->Path() == path)
        SetSession(nullptr, {});
    std::unique_ptr<DatabaseSession> session;
    QStringList tables;
    TaskProgress progress;
    progress.SetCancellable(false);  // an attach cannot be cancelled; its time-out bounds it
    if (!RunDatabaseWork(
            QStringLiteral("Opening %1").arg(path), progress,
            [&] {
                progress.Report(DatabaseSession::IsServerPath(path) ? QStringLiteral("Connecting to the server...")
                                                                    : QStringLiteral("Opening the database file..."),
                                -1);
                session = DatabaseSession::Open(path);
                tables = session->TableNames();
            },
            [](const std::exception& error, bool) { return QString::fromUtf8(error.what()); }))
        return false;
    SetSession(std::move(session), tables);
    m_Banner->Clear();
    return true;
}

bool MainWindow::CloseDatabase() {
    if (BackgroundTask::Running() || !KeepChangesSafe())
        return false;
    SetSession(nullptr, {});
    m_Banner->Clear();
    return true;
}

bool MainWindow::NewTable() {
    if (!m_Session || BackgroundTask::Running() || !KeepChangesSafe())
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
    if (m_Tables->Contains(QString::fromStdString(checked))) {
        ShowError(QStringLiteral("The database has a table %1 already").arg(QString::fromStdString(checked)));
        return false;
    }
    auto document = std::make_unique<TableDocument>(std::make_unique<Platform::DataTable>(Platform::FromUtf8(checked)),
                                                    IndexList{}, false);
    document->MarkUnsaved();
    SetDocument(std::move(document));
    m_Banner->Clear();
    return true;
}

bool MainWindow::LoadTable(const QString& name) {
    if (!m_Session || BackgroundTask::Running())
        return false;
    if (m_Document && m_Document->Name() == name && m_Document->InFile())
        return true;
    if (!KeepChangesSafe())
        return false;
    const Platform::String table = name.toStdU16String();
    Orvane::Data::GAuthoring& database = m_Session->Database();
    std::unique_ptr<Platform::DataTable> data;
    IndexList indices;
    TaskProgress progress([&database] { database.Cancel(); });
    if (!RunDatabaseWork(
            QStringLiteral("Loading %1").arg(name), progress,
            [&] {
                data = database.Table(table, [&](const Platform::String& text, float fraction) {
                    ReportLoad(progress, name, QString::fromStdU16String(text), fraction);
                });
                progress.Report(QStringLiteral("Reading the index definitions of %1...").arg(name), -1);
                indices = database.Indices(table);
            },
            [&](const std::exception& error, bool cancelled) {
                return cancelled ? QString()
                                 : QStringLiteral("Cannot load table %1: %2")
                                       .arg(name, FailureText(error, m_Session->Path()));
            }))
        return false;
    SetDocument(std::make_unique<TableDocument>(std::move(data), std::move(indices), true));
    m_Banner->Clear();
    return true;
}

bool MainWindow::RevertTable() {
    if (!m_Session || !m_Document || !m_Document->InFile() || BackgroundTask::Running())
        return false;
    const QString name = m_Document->Name();
    if (m_Document->Modified() &&
        !m_Dialogs->Confirm(
            QStringLiteral("Revert to the file"),
            QStringLiteral("Discard every change to table %1 and load it again from the file?").arg(name)))
        return false;
    // Loaded again as if for the first time: the changes and their history go.
    std::unique_ptr<TableDocument> kept = std::move(m_Document);
    m_Grid->SetDocument(nullptr);
    m_Indices->SetDocument(nullptr);
    m_History->removeStack(&kept->History());
    m_Document.reset();
    if (LoadTable(name)) {
        m_Banner->ShowInfo(QStringLiteral("Table %1 is as the file has it.").arg(name));
        return true;
    }
    // The load failed or was cancelled: the edited table stays.
    SetDocument(std::move(kept));
    return false;
}

bool MainWindow::SaveTable() {
    if (!m_Session || !m_Document || BackgroundTask::Running())
        return false;
    const int rows = m_Document->Table().Rows().Count();
    const QString name = m_Document->Name();
    Orvane::Data::GAuthoring& database = m_Session->Database();
    const Platform::DataTable& table = m_Document->Table();
    const IndexList& indices = m_Document->Indices();
    QStringList tables;
    TaskProgress progress([&database] { database.Cancel(); });
    const bool saved = RunDatabaseWork(
        QStringLiteral("Saving %1").arg(m_Document->Name()), progress,
        [&] {
            try {
                database.Save(table, &indices, [&](const Platform::String& text, float fraction, bool cancellable) {
                    // Before the report, so that a cancel asked for from now
                    // on is never sent to the save's last steps.
                    if (!cancellable)
                        progress.SetCancellable(false);
                    progress.Report(QStringLiteral("Saving table %1: %2").arg(name, QString::fromStdU16String(text)),
                                    cancellable ? fraction : -1.0);
                });
            } catch (...) {
                // The table list says what the file holds now, in any case.
                tables = m_Session->TableNames();
                throw;
            }
            progress.Report(QStringLiteral("Reading the table list..."), -1);
            tables = m_Session->TableNames();
        },
        [&](const std::exception& error, bool cancelled) {
            const SaveReport report = ReportSaveFailure(error, *m_Document, m_Session->Path(), cancelled);
            if (report.index >= 0)
                m_Indices->SelectIndex(report.index);
            if (report.row >= 0 && !cancelled)
                m_Grid->SelectRow(report.row);
            return report.message;
        });
    if (m_Session)
        RefreshTables(tables);
    if (!saved)
        return false;
    m_Document->MarkSaved();
    UpdateActions();
    m_Banner->ShowInfo(QStringLiteral("Saved table %1: %2 rows, %3 indices.")
                           .arg(m_Document->Name())
                           .arg(rows)
                           .arg(m_Document->Indices().size()));
    return true;
}

bool MainWindow::DeleteTable() {
    if (!m_Session || !m_Document || !m_Document->InFile() || BackgroundTask::Running())
        return false;
    const QString name = m_Document->Name();
    if (!m_Dialogs->Confirm(QStringLiteral("Delete table"),
                            QStringLiteral("Delete table %1 and all its rows from the database?").arg(name)))
        return false;
    Orvane::Data::GAuthoring& database = m_Session->Database();
    QStringList tables;
    TaskProgress progress;
    progress.SetCancellable(false);
    if (!RunDatabaseWork(
            QStringLiteral("Deleting %1").arg(name), progress,
            [&] {
                progress.Report(QStringLiteral("Deleting table %1...").arg(name), -1);
                database.DeleteTable(name.toStdU16String());
                tables = m_Session->TableNames();
            },
            [&](const std::exception& error, bool) { return FailureText(error, m_Session->Path()); }))
        return false;
    RefreshTables(tables);
    // The library reports nothing: the listing tells whether it is gone.
    if (tables.contains(name)) {
        ShowError(QStringLiteral("Table %1 could not be deleted.").arg(name));
        return false;
    }
    SetDocument(nullptr);
    m_Banner->ShowInfo(QStringLiteral("Deleted table %1.").arg(name));
    return true;
}

bool MainWindow::ImportCsv() {
    if (!m_Session || BackgroundTask::Running() || !KeepChangesSafe())
        return false;
    const QString csv = m_Dialogs->CsvToImport();
    if (csv.isEmpty())
        return false;
    const auto name = m_Dialogs->AskText(QStringLiteral("Import CSV"), QStringLiteral("Table name"),
                                         QFileInfo(csv).completeBaseName().toUpper());
    if (!name)
        return false;
    std::string checked;
    try {
        checked = Orvane::Interchange::CheckedIdentifier("table", name->toStdString(), kMaxTableName);
    } catch (const std::exception& error) {
        ShowError(QStringLiteral("Cannot import %1: %2").arg(csv, QString::fromUtf8(error.what())));
        return false;
    }
    const bool replacing = m_Tables->Contains(QString::fromStdString(checked));
    Orvane::Data::GAuthoring& database = m_Session->Database();
    std::unique_ptr<Platform::DataTable> table;
    IndexList indices;
    TaskProgress progress;
    if (!RunDatabaseWork(
            QStringLiteral("Importing %1").arg(csv), progress,
            [&] {
                progress.Report(QStringLiteral("Reading %1...").arg(csv), -1);
                table = std::make_unique<Platform::DataTable>(Studio::ImportCsv(csv, QString::fromStdString(checked)));
                if (replacing)
                    indices = database.Indices(table->TableName());
            },
            [&](const std::exception& error, bool) {
                return QStringLiteral("Cannot import %1: %2").arg(csv, QString::fromUtf8(error.what()));
            }))
        return false;
    auto document = std::make_unique<TableDocument>(std::move(table), std::move(indices), replacing);
    document->MarkUnsaved();
    SetDocument(std::move(document));
    m_Banner->ShowInfo(QStringLiteral("Read %1 rows from %2 into table %3%4; save the table to store it.")
                           .arg(m_Document->Table().Rows().Count())
                           .arg(csv, QString::fromStdString(checked),
                                replacing ? QStringLiteral(" (replacing the table in the file)") : QString()));
    return true;
}

bool MainWindow::ExportCsv() {
    if (!m_Session || !m_Document || BackgroundTask::Running())
        return false;
    const QString csv = m_Dialogs->CsvToExport(m_Document->Name().toLower() + QStringLiteral(".csv"));
    if (csv.isEmpty())
        return false;
    const Platform::DataTable& table = m_Document->Table();
    const QString database = m_Session->Path();
    TaskProgress progress;
    if (!RunDatabaseWork(
            QStringLiteral("Exporting to %1").arg(csv), progress,
            [&] {
                progress.Report(QStringLiteral("Writing %1...").arg(csv), -1);
                Studio::ExportCsv(table, csv, database);
            },
            [&](const std::exception& error, bool) {
                return QStringLiteral("Cannot export to %1: %2").arg(csv, QString::fromUtf8(error.what()));
            }))
        return false;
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
    // Work under way finishes first; the window's data is in use.
    if (!BackgroundTask::Running() && KeepChangesSafe())
        event->accept();
    else
        event->ignore();
}

}  // namespace Studio
