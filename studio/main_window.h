#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class QTabWidget;
class QUndoGroup;

namespace Studio {

class DatabaseSession;
class GridPanel;
class ImageViewer;
class IndexPanel;
class MessageBanner;
class RecentFiles;
class TableDocument;
class TableListPanel;
class TaskProgress;
class UserDialogs;

// The studio's window: the open database's tables on the left, the edited
// table in a grid (and the image viewer) in the middle, the table's index
// definitions on the right, messages in a strip on top and the rows shown in
// the status bar. Every operation is an action of the menus (object names
// "action..."), and every question goes through `dialogs`. The database's
// work (open, load, save, delete) runs off the window's thread with a
// progress window; the window asks nothing of the database meanwhile.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(std::unique_ptr<UserDialogs> dialogs = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The operations behind the actions; each reports its failure in the
    // banner and returns whether it succeeded.
    bool NewDatabase();
    bool OpenDatabase();
    bool OpenServerDatabase();
    bool OpenDatabaseAt(const QString& path);
    bool CloseDatabase();
    bool NewTable();
    bool LoadTable(const QString& name);
    bool SaveTable();
    bool RevertTable();
    bool DeleteTable();
    bool ImportCsv();
    bool ExportCsv();
    bool OpenImage();
    void ShowAbout();

    DatabaseSession* Session() const { return m_Session.get(); }
    TableDocument* Document() const { return m_Document.get(); }
    GridPanel& Grid() { return *m_Grid; }
    IndexPanel& Indices() { return *m_Indices; }
    TableListPanel& Tables() { return *m_Tables; }
    ImageViewer& Viewer() { return *m_Viewer; }
    MessageBanner& Banner() { return *m_Banner; }
    QTabWidget& Tabs() { return *m_Tabs; }
    QLabel& RowCount() { return *m_RowCount; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void SetSession(std::unique_ptr<DatabaseSession> session, const QStringList& tables);
    void SetDocument(std::unique_ptr<TableDocument> document);
    // The column panel: the edited table's columns, or those that the
    // catalog gives for another table of the list.
    void ShowColumnsOf(const QString& name);
    // Asks what to do with unsaved changes; false when the user cancels (or
    // the save that the user chose failed).
    bool KeepChangesSafe();
    // Runs the database's work off the window's thread (BackgroundTask);
    // false, with the failure in the banner as `failed` words it, when it
    // fails or is cancelled (`failed` learns which; an empty text for a
    // cancel says "TITLE was cancelled."). A cancel that had to close the
    // connection of a server that does not answer closes the database too.
    bool RunDatabaseWork(const QString& title, TaskProgress& progress, const std::function<void()>& work,
                         const std::function<QString(const std::exception&, bool cancelled)>& failed);
    // The table list as the database has it now (a quick listing).
    void RefreshTables(const QStringList& tables);
    void UpdateTitle();
    void UpdateActions();
    void ShowError(const QString& text);

    std::unique_ptr<UserDialogs> m_Dialogs;
    std::unique_ptr<DatabaseSession> m_Session;
    std::unique_ptr<TableDocument> m_Document;
    MessageBanner* m_Banner;
    TableListPanel* m_Tables;
    GridPanel* m_Grid;
    IndexPanel* m_Indices;
    ImageViewer* m_Viewer;
    QTabWidget* m_Tabs;
    QLabel* m_RowCount;
    QLabel* m_DatabaseLabel;
    QUndoGroup* m_History;
    RecentFiles* m_Recent = nullptr;
};

}  // namespace Studio
