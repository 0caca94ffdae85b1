#pragma once

#include <QAbstractTableModel>

#include <vector>

namespace Orvane::Platform {
class DataColumn;
}

namespace Studio {

class TableDocument;

// Why the cells of a column are shown and not edited, in a sentence.
QString ReadOnlyText(const Orvane::Platform::DataColumn& column);

// The rows of the edited data table for Qt's views, in the order and
// selection of a view (row_view.h): the model's rows map to rows of the
// table. Display and edit texts are the cells' exact texts; a NULL shows as
// "NULL" in grey italics, an empty text as nothing. An edit goes to the
// document's history when the column keeps the text exactly (ValueFromText);
// an empty text is the empty text in a text column and NULL elsewhere.
// Otherwise the cell keeps its value and EditRefused gives the refusal. A
// boolean is a check box (half checked for NULL); a column whose values the
// library does not read is shown, not edited, and its tooltips say why.
class TableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TableModel(QObject* parent = nullptr);

    // Null shows nothing. The document must outlive its use here.
    void SetDocument(TableDocument* document);

    // The rows shown, as rows of the table; every row in the table's order
    // when `identity`.
    void SetRows(std::vector<int> rows, bool identity);
    bool ShowsEveryRow() const { return m_Identity; }
    // The table row of a model row, and the model row of a table row (-1:
    // not shown).
    int TableRow(int row) const;
    int ModelRow(int tableRow) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void EditRefused(const QString& message);

private:
    void Reset();
    void OnCellsChanged(int top, int left, int bottom, int right);
    void OnRowsAppended(int first, int count);

    TableDocument* m_Document = nullptr;
    bool m_Identity = true;
    std::vector<int> m_Rows;                // the table rows shown, unless m_Identity
    mutable std::vector<int> m_ModelRowOf;  // the inverse, made when first needed
};

}  // namespace Studio
