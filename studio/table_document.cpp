#include "studio/table_document.h"

namespace Studio {

TableDocument::TableDocument(std::unique_ptr<Orvane::Platform::DataTable> table, IndexList indices, bool inFile)
    : m_Table(std::move(table)), m_Indices(std::move(indices)), m_InFile(inFile) {}

QString TableDocument::Name() const { return QString::fromStdU16String(m_Table->TableName()); }

void TableDocument::ReplaceTable(Orvane::Platform::DataTable table) {
    m_Table = std::make_unique<Orvane::Platform::DataTable>(std::move(table));
    emit TableReplaced();
    SetModified(true);
}

void TableDocument::SetModified(bool modified) {
    if (m_Modified == modified)
        return;
    m_Modified = modified;
    emit ModifiedChanged(modified);
}

}  // namespace Studio
