#include "studio/edit_commands.h"

#include "studio/background_task.h"
#include "studio/table_release.h"
#include "studio/table_reshape.h"

#include <algorithm>

namespace Platform = Orvane::Platform;

namespace Studio {

CellsCommand::CellsCommand(TableDocument& document, std::vector<CellChange> changes, const QString& what,
                           QUndoCommand* parent)
    : QUndoCommand(what, parent), m_Document(document), m_After(std::move(changes)) {}

void CellsCommand::Apply(bool forward) {
    if (m_After.empty())
        return;
    Platform::DataTable& table = *m_Document.m_Table;
    const std::vector<CellChange>& changes = forward ? m_After : m_Before;
    int top = changes.front().row, bottom = top, left = changes.front().column, right = left;
    for (const CellChange& change : changes) {
        table.Rows()[change.row].Set(change.column, change.value);
        top = std::min(top, change.row);
        bottom = std::max(bottom, change.row);
        left = std::min(left, change.column);
        right = std::max(right, change.column);
    }
    emit m_Document.CellsChanged(top, left, bottom, right);
}

void CellsCommand::redo() {
    if (m_Before.empty()) {
        // The old values, taken when the step is first done (the rows of a
        // paste that appends them exist only now).
        const Platform::DataTable& table = *m_Document.m_Table;
        m_Before.reserve(m_After.size());
        for (const CellChange& change : m_After)
            m_Before.push_back({change.row, change.column, table.Rows()[change.row][change.column]});
        std::reverse(m_Before.begin(), m_Before.end());
    }
    Apply(true);
}

void CellsCommand::undo() { Apply(false); }

AppendRowsCommand::AppendRowsCommand(TableDocument& document, int count, const QString& what)
    : QUndoCommand(what), m_Document(document), m_Count(count) {}

// The table a step keeps is freed off the window's thread.
AppendRowsCommand::~AppendRowsCommand() { ReleaseLater(std::move(m_Other)); }

void AppendRowsCommand::redo() {
    if (!m_Appended) {
        Platform::DataTable& table = *m_Document.m_Table;
        const int first = table.Rows().Count();
        for (int i = 0; i < m_Count; ++i)
            table.Rows().Add(table.NewRow());
        m_Appended = true;
        emit m_Document.RowsAppended(first, m_Count);
    } else {
        m_Document.SwapTable(m_Other);
    }
    QUndoCommand::redo();  // the values of the new rows
}

void AppendRowsCommand::undo() {
    QUndoCommand::undo();
    if (!m_Other) {
        // The copy of a large table takes a while: off the window's thread.
        const Platform::DataTable& table = *m_Document.m_Table;
        std::vector<bool> keep(table.Rows().Count(), true);
        std::fill(keep.end() - m_Count, keep.end(), false);
        TaskProgress progress;
        progress.SetCancellable(false);
        BackgroundTask::Run(nullptr, QStringLiteral("Undo"), progress, [&] {
            m_Other = std::make_unique<Platform::DataTable>(Reshaped(table, SamePlan(table), keep, &progress));
        });
    }
    m_Document.SwapTable(m_Other);
}

SwapCommand::SwapCommand(TableDocument& document, std::unique_ptr<Platform::DataTable> table,
                         std::unique_ptr<IndexList> indices, const QString& what, bool applied)
    : QUndoCommand(what),
      m_Document(document),
      m_Table(std::move(table)),
      m_Indices(std::move(indices)),
      m_Skip(applied) {}

SwapCommand::~SwapCommand() { ReleaseLater(std::move(m_Table)); }

void SwapCommand::Swap() {
    if (m_Table)
        m_Document.SwapTable(m_Table);
    if (m_Indices)
        m_Document.SwapIndices(*m_Indices);
}

void SwapCommand::redo() {
    if (m_Skip) {
        m_Skip = false;
        return;
    }
    Swap();
}

void SwapCommand::undo() { Swap(); }

}  // namespace Studio
