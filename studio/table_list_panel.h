#pragma once

#include <QWidget>

#include <vector>

class QListWidget;
class QTableWidget;

namespace Orvane::Platform {
class DataColumn;
class DataColumnCollection;
}  // namespace Orvane::Platform

namespace Studio {

// The user tables of the open database and the columns of the current one
// (the table being edited, or the one the keys moved to): name, type,
// maximum length, nulls allowed, string-table column. A table is asked for
// by a click on it, or by Enter or a double click on the list's current
// entry; moving through the list with the keys, or the list taking the
// focus, loads nothing (it shows the columns of the entry it reaches).
class TableListPanel : public QWidget {
    Q_OBJECT

public:
    explicit TableListPanel(QWidget* parent = nullptr);

    void SetTables(const QStringList& names);
    // Marks `name` as the current table (without asking to load it).
    void SetCurrent(const QString& name);
    QString Current() const;
    bool Contains(const QString& name) const;
    // Null shows no columns.
    void ShowColumns(const Orvane::Platform::DataColumnCollection* columns);
    void ShowColumns(const std::vector<Orvane::Platform::DataColumn>& columns);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The user picked a table to load.
    void TableChosen(const QString& name);
    // The list's current entry is now that table (empty for none).
    void TableHighlighted(const QString& name);

private:
    QListWidget* m_Tables;
    QTableWidget* m_Columns;
};

}  // namespace Studio
