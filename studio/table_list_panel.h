#pragma once

#include <QWidget>

class QListWidget;
class QTableWidget;

namespace Orvane::Platform {
class DataColumnCollection;
}

namespace Studio {

// The user tables of the open database and the columns of the table being
// edited: name, type, maximum length, nulls allowed, string-table column.
class TableListPanel : public QWidget {
    Q_OBJECT

public:
    explicit TableListPanel(QWidget* parent = nullptr);

    void SetTables(const QStringList& names);
    // Marks `name` as the current table (without asking to load it).
    void SetCurrent(const QString& name);
    QString Current() const;
    // Null shows no columns.
    void ShowColumns(const Orvane::Platform::DataColumnCollection* columns);

signals:
    // The user picked a table to load.
    void TableChosen(const QString& name);

private:
    QListWidget* m_Tables;
    QTableWidget* m_Columns;
    bool m_Setting = false;
};

}  // namespace Studio
