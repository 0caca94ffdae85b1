#pragma once

#include <QAbstractTableModel>

namespace Studio {

class TableDocument;

// The rows of the edited data table for Qt's views. Display and edit texts
// are the cells' exact texts; an edit is stored only when the column keeps
// it exactly (ValueFromText, then the data row's own conversion), else the
// cell keeps its value and EditRefused gives the refusal's text. Qt::UserRole
// is the sort key: numbers as numbers, everything else as its text.
class TableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TableModel(QObject* parent = nullptr);

    // Null shows nothing. The document must outlive its use here.
    void SetDocument(TableDocument* document);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Appends a row of nulls.
    void AppendRow();

signals:
    void EditRefused(const QString& message);

private:
    void Reset();

    TableDocument* m_Document = nullptr;
};

}  // namespace Studio
