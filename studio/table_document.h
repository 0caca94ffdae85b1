#pragma once

#include <orvane/authoring/data_index.h>
#include <orvane/platform/data_table.h>

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace Studio {

using IndexList = std::vector<std::shared_ptr<Orvane::Data::DataIndex>>;

// The table being edited: its data table, its index definitions, whether the
// database file has a table of its name and whether it has unsaved changes.
class TableDocument : public QObject {
    Q_OBJECT

public:
    TableDocument(std::unique_ptr<Orvane::Platform::DataTable> table, IndexList indices, bool inFile);

    Orvane::Platform::DataTable& Table() { return *m_Table; }
    const Orvane::Platform::DataTable& Table() const { return *m_Table; }
    IndexList& Indices() { return m_Indices; }
    const IndexList& Indices() const { return m_Indices; }
    QString Name() const;

    // Puts a rebuilt table (other columns, fewer rows) in place of the old
    // one and marks the document changed.
    void ReplaceTable(Orvane::Platform::DataTable table);

    bool Modified() const { return m_Modified; }
    void SetModified(bool modified);
    bool InFile() const { return m_InFile; }
    void SetInFile(bool inFile) { m_InFile = inFile; }

signals:
    void ModifiedChanged(bool modified);
    // The data table object was replaced: views over the old one reset.
    void TableReplaced();

private:
    std::unique_ptr<Orvane::Platform::DataTable> m_Table;
    IndexList m_Indices;
    bool m_InFile;
    bool m_Modified = false;
};

}  // namespace Studio
