#pragma once

#include <orvane/authoring/data_index.h>
#include <orvane/platform/data_table.h>

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <memory>
#include <vector>

namespace Studio {

using IndexList = std::vector<std::shared_ptr<Orvane::Data::DataIndex>>;

// Index definitions that share nothing with the given ones (a definition's
// column list is shared between its copies otherwise).
IndexList CopyOf(const IndexList& indices);

// One field to change: its row and column in the data table, and its value.
struct CellChange {
    int row = 0;
    int column = 0;
    Orvane::Platform::Value value;
};

// The table being edited: its data table, its index definitions, whether the
// database file has a table of its name, and the history of its edits. Every
// edit goes through the history, so that it can be undone and redone; the
// table is modified while the history is not where the last save left it (or
// while the table has never been saved).
class TableDocument : public QObject {
    Q_OBJECT

public:
    TableDocument(std::unique_ptr<Orvane::Platform::DataTable> table, IndexList indices, bool inFile);
    ~TableDocument() override;

    Orvane::Platform::DataTable& Table() { return *m_Table; }
    const Orvane::Platform::DataTable& Table() const { return *m_Table; }
    // The definitions themselves: the property grid edits the selected one
    // in place and then reports it (IndicesEdited).
    IndexList& Indices() { return m_Indices; }
    const IndexList& Indices() const { return m_Indices; }
    QString Name() const;
    QUndoStack& History() { return m_History; }

    // The edits, one step of the history each (`what` names it in the Edit
    // menu). SetCells stores each value as its column keeps it, or throws
    // (Orvane::Platform::ArgumentException naming column and value) and
    // changes nothing.
    void SetCells(const std::vector<CellChange>& changes, const QString& what);
    // Appends `count` rows of nulls, then sets the changes (of any row).
    void AppendRows(int count, const std::vector<CellChange>& changes, const QString& what);
    // Puts a rebuilt table (other columns, other rows) and its index
    // definitions in place of the current ones.
    void ReplaceTable(Orvane::Platform::DataTable table, IndexList indices, const QString& what);
    // Puts other index definitions in place of the current ones.
    void ReplaceIndices(IndexList indices, const QString& what);
    // The definitions were edited in place (the property grid): the step
    // is recorded, from the definitions as the last step left them.
    void IndicesEdited(const QString& what);

    bool Modified() const;
    // The table as it is now is not in the file (a new or imported table),
    // whatever the history says, until it is saved.
    void MarkUnsaved();
    // The file holds the table as it is now: the history is clean here.
    void MarkSaved();
    bool InFile() const { return m_InFile; }

signals:
    void ModifiedChanged(bool modified);
    // Fields of existing rows changed; the rectangle holds them all.
    void CellsChanged(int top, int left, int bottom, int right);
    // Rows were added at the end of the table.
    void RowsAppended(int first, int count);
    // The data table object was replaced (other columns or rows): views over
    // the old one reset.
    void TableReplaced();
    void IndicesReplaced();

private:
    friend class CellsCommand;
    friend class AppendRowsCommand;
    friend class SwapCommand;

    void Changed();
    void SwapTable(std::unique_ptr<Orvane::Platform::DataTable>& other);
    void SwapIndices(IndexList& other);

    std::unique_ptr<Orvane::Platform::DataTable> m_Table;
    IndexList m_Indices;
    // The definitions as the last step left them, for the step that records
    // an edit in place.
    IndexList m_IndicesBefore;
    bool m_InFile;
    bool m_Unsaved = false;
    bool m_WasModified = false;
    QUndoStack m_History;
};

}  // namespace Studio
