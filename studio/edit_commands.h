#pragma once

#include "studio/table_document.h"

#include <QUndoCommand>

#include <memory>
#include <vector>

namespace Studio {

// The steps of a document's history. Each changes the document through its
// private members and says what changed, so that the views follow.

// Fields set: each keeps its old value for the undo.
class CellsCommand : public QUndoCommand {
public:
    CellsCommand(TableDocument& document, std::vector<CellChange> changes, const QString& what,
                 QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    void Apply(bool forward);

    TableDocument& m_Document;
    std::vector<CellChange> m_After;
    std::vector<CellChange> m_Before;
};

// Rows appended at the end. A data table cannot lose rows, so the undo puts
// in a copy of the table without them (made once), and the redo the table
// with them again.
class AppendRowsCommand : public QUndoCommand {
public:
    AppendRowsCommand(TableDocument& document, int count, const QString& what);
    ~AppendRowsCommand() override;
    void redo() override;
    void undo() override;

private:
    TableDocument& m_Document;
    int m_Count;
    bool m_Appended = false;
    std::unique_ptr<Orvane::Platform::DataTable> m_Other;
};

// Another table and index list in place of the document's; each step swaps
// them again. `applied`: the document holds the new ones already (an index
// definition edited in place), so the first redo does nothing.
class SwapCommand : public QUndoCommand {
public:
    SwapCommand(TableDocument& document, std::unique_ptr<Orvane::Platform::DataTable> table,
                std::unique_ptr<IndexList> indices, const QString& what, bool applied = false);
    ~SwapCommand() override;
    void redo() override;
    void undo() override;

private:
    void Swap();

    TableDocument& m_Document;
    std::unique_ptr<Orvane::Platform::DataTable> m_Table;
    std::unique_ptr<IndexList> m_Indices;
    bool m_Skip;
};

}  // namespace Studio
