#pragma once

#include "studio/row_view.h"
#include "studio/table_document.h"
#include "studio/table_reshape.h"

#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QTableView;
class QTimer;

namespace Studio {

class TableDocument;
class TableModel;
class UserDialogs;

// The edited table in a grid: sorted by a click on a column's header
// (ascending, descending, the table's order again) and filtered by a text
// in the bar above it, both worked out off the window's thread; cells typed
// into, copied and pasted as tab-separated text, set to NULL (Delete); rows
// and columns added, renamed, retyped and removed. Every edit is a step of
// the document's history.
class GridPanel : public QWidget {
    Q_OBJECT

public:
    GridPanel(UserDialogs& dialogs, QWidget* parent = nullptr);

    void SetDocument(TableDocument* document);
    QTableView& View() { return *m_View; }
    TableModel& Model() { return *m_Model; }
    // The panel's actions, by object name ("CopyCells", "PasteCells",
    // "SetNull", "AddRow", ...), for the window's menus.
    QAction* Action(const char* name) const;

    // Selects a row of the table (its position in the data table); a row
    // that the filter hides is shown by clearing the filter.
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

    // The selected cells (their bounding rectangle, in the grid's order) as
    // tab-separated text on the clipboard.
    void CopyCells();
    // The clipboard's tab-separated text into the grid from the current
    // cell on, rows added at the end where it runs past the last one; a
    // single value fills the whole selection. All or nothing: a value that
    // its column refuses refuses the paste, naming it.
    void PasteCells();
    // The selected cells become NULL.
    void SetSelectedNull();

    // The grid's order and filter; worked out off the window's thread.
    const ViewSpec& Spec() const { return m_Spec; }
    void SetSpec(const ViewSpec& spec);

signals:
    // An operation was refused; the text says why.
    void Message(const QString& error);
    // How many rows the grid shows, of how many the table has (-1: no table).
    void RowsShown(int shown, int total);

private:
    void Reshape(const QString& what, const std::function<std::vector<ColumnPlan>()>& plan,
                 const std::vector<bool>& keepRow, IndexList indices);
    void ApplySpec(const ViewSpec& spec);
    void OnHeaderClicked(int column);
    void FitColumns();
    void OfferFilterColumns();
    void UpdateActions();
    void ReportRows();

    UserDialogs& m_Dialogs;
    TableDocument* m_Document = nullptr;
    TableModel* m_Model;
    QTableView* m_View;
    QLineEdit* m_Filter;
    QComboBox* m_FilterColumn;
    QTimer* m_FilterDelay;
    ViewSpec m_Spec;
};

}  // namespace Studio
