#include "studio/table_document.h"

#include "studio/edit_commands.h"
#include "studio/table_release.h"

#include <orvane/platform/data_row.h>

namespace Platform = Orvane::Platform;

namespace Studio {

IndexList CopyOf(const IndexList& indices) {
    IndexList copy;
    copy.reserve(indices.size());
    for (const auto& index : indices) {
        auto definition = std::make_shared<Orvane::Data::DataIndex>(*index);
        definition->SetColumns(std::make_shared<Orvane::Data::DataIndex::StringList>(*index->Columns()));
        copy.push_back(std::move(definition));
    }
    return copy;
}

TableDocument::TableDocument(std::unique_ptr<Platform::DataTable> table, IndexList indices, bool inFile)
    : m_Table(std::move(table)), m_Indices(std::move(indices)), m_IndicesBefore(CopyOf(m_Indices)), m_InFile(inFile) {
    connect(&m_History, &QUndoStack::indexChanged, this, &TableDocument::Changed);
    connect(&m_History, &QUndoStack::cleanChanged, this, &TableDocument::Changed);
}

TableDocument::~TableDocument() {
    // The steps refer to the document: they go first. Their tables and the
    // document's are freed off the window's thread.
    m_History.clear();
    ReleaseLater(std::move(m_Table));
}

QString TableDocument::Name() const { return QString::fromStdU16String(m_Table->TableName()); }

void TableDocument::SetCells(const std::vector<CellChange>& changes, const QString& what) {
    if (changes.empty())
        return;
    // Every value as its column stores it, before anything changes: a value
    // that a column refuses refuses the whole step.
    std::vector<CellChange> stored;
    stored.reserve(changes.size());
    for (const CellChange& change : changes)
        stored.push_back(
            {change.row, change.column, Platform::ConvertForColumn(m_Table->Columns()[change.column], change.value)});
    m_History.push(new CellsCommand(*this, std::move(stored), what));
}

void TableDocument::AppendRows(int count, const std::vector<CellChange>& changes, const QString& what) {
    std::vector<CellChange> stored;
    stored.reserve(changes.size());
    for (const CellChange& change : changes)
        stored.push_back(
            {change.row, change.column, Platform::ConvertForColumn(m_Table->Columns()[change.column], change.value)});
    auto* step = new AppendRowsCommand(*this, count, what);
    if (!stored.empty())
        new CellsCommand(*this, std::move(stored), what, step);
    m_History.push(step);
}

void TableDocument::ReplaceTable(Platform::DataTable table, IndexList indices, const QString& what) {
    m_History.push(new SwapCommand(*this, std::make_unique<Platform::DataTable>(std::move(table)),
                                   std::make_unique<IndexList>(std::move(indices)), what));
}

void TableDocument::ReplaceIndices(IndexList indices, const QString& what) {
    m_History.push(new SwapCommand(*this, nullptr, std::make_unique<IndexList>(std::move(indices)), what));
}

void TableDocument::IndicesEdited(const QString& what) {
    IndexList before = std::exchange(m_IndicesBefore, CopyOf(m_Indices));
    m_History.push(new SwapCommand(*this, nullptr, std::make_unique<IndexList>(std::move(before)), what, true));
}

void TableDocument::SwapTable(std::unique_ptr<Platform::DataTable>& other) {
    std::swap(m_Table, other);
    emit TableReplaced();
}

void TableDocument::SwapIndices(IndexList& other) {
    std::swap(m_Indices, other);
    m_IndicesBefore = CopyOf(m_Indices);
    emit IndicesReplaced();
}

bool TableDocument::Modified() const { return m_Unsaved || !m_History.isClean(); }

void TableDocument::MarkUnsaved() {
    m_Unsaved = true;
    Changed();
}

void TableDocument::MarkSaved() {
    m_Unsaved = false;
    m_InFile = true;
    m_History.setClean();
    Changed();
}

void TableDocument::Changed() {
    if (Modified() == m_WasModified)
        return;
    m_WasModified = Modified();
    emit ModifiedChanged(m_WasModified);
}

}  // namespace Studio
