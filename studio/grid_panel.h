#pragma once

#include "studio/table_reshape.h"

#include <QWidget>

#include <vector>

class QSortFilterProxyModel;
class QTableView;

namespace Studio {

class TableDocument;
class TableModel;
class UserDialogs;

// The edited table in a grid, sortable by clicking a header (through a
// proxy, so that the table keeps its row order), with the row and column
// operations: add and remove rows; add, rename, retype and remove columns.
class GridPanel : public QWidget {
    Q_OBJECT

public:
    GridPanel(UserDialogs& dialogs, QWidget* parent = nullptr);

    void SetDocument(TableDocument* document);
    QTableView& View() { return *m_View; }
    TableModel& Model() { return *m_Model; }

    // Selects a row of the table (its position in the data table).
    void SelectRow(int row);
    // The selected rows as positions in the data table, ascending.
    std::vector<int> SelectedRows() const;
    // The column of the current cell, -1 when none.
    int CurrentColumn() const;

    void AddRow();
    void RemoveSelectedRows();
    void AddColumn();
    void RenameColumn();
    void RetypeColumn();
    void RemoveColumn();

signals:
    // An operation was refused; the text says why.
    void Message(const QString& error);

private:
    bool Reshape(const std::vector<ColumnPlan>& plan, const std::vector<bool>& keepRow);

    UserDialogs& m_Dialogs;
    TableDocument* m_Document = nullptr;
    TableModel* m_Model;
    QSortFilterProxyModel* m_Proxy;
    QTableView* m_View;
};

}  // namespace Studio
