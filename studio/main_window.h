#pragma once

#include <QMainWindow>

#include <memory>

class QTabWidget;

namespace Studio {

class DatabaseSession;
class GridPanel;
class ImageViewer;
class IndexPanel;
class MessageBanner;
class RecentFiles;
class TableDocument;
class TableListPanel;
class UserDialogs;

// The studio's window: the open database's tables on the left, the edited
// table in a grid (and the image viewer) in the middle, the table's index
// definitions on the right, what went wrong in a strip on top. Every
// operation is an action of the menus (object names "action..."), and every
// question goes through `dialogs`.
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
    bool DeleteTable();
    bool ImportCsv();
    bool ExportCsv();
    bool OpenImage();

    DatabaseSession* Session() const { return m_Session.get(); }
    TableDocument* Document() const { return m_Document.get(); }
    GridPanel& Grid() { return *m_Grid; }
    IndexPanel& Indices() { return *m_Indices; }
    TableListPanel& Tables() { return *m_Tables; }
    ImageViewer& Viewer() { return *m_Viewer; }
    MessageBanner& Banner() { return *m_Banner; }
    QTabWidget& Tabs() { return *m_Tabs; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void SetSession(std::unique_ptr<DatabaseSession> session);
    void SetDocument(std::unique_ptr<TableDocument> document);
    // Asks what to do with unsaved changes; false when the user cancels (or
    // the save that the user chose failed).
    bool KeepChangesSafe();
    void RefreshTables();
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
    RecentFiles* m_Recent = nullptr;
};

}  // namespace Studio
