#include "studio/table_model.h"

#include "studio/cell_conversion.h"
#include "studio/table_document.h"
#include "interchange/column_type.h"

#include <orvane/platform/string.h>

#include <QBrush>
#include <QFont>
#include <QPalette>

namespace Platform = Orvane::Platform;

namespace Studio {

TableModel::TableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TableModel::SetDocument(TableDocument* document) {
    if (m_Document != nullptr)
        disconnect(m_Document, nullptr, this, nullptr);
    m_Document = document;
    if (m_Document != nullptr)
        connect(m_Document, &TableDocument::TableReplaced, this, &TableModel::Reset);
    Reset();
}

void TableModel::Reset() {
    beginResetModel();
    endResetModel();
}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || m_Document == nullptr ? 0 : m_Document->Table().Rows().Count();
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || m_Document == nullptr ? 0 : m_Document->Table().Columns().Count();
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (m_Document == nullptr || !index.isValid())
        return {};
    const Platform::Value& value = m_Document->Table().Rows()[index.row()][index.column()];
    const Platform::DataColumn& column = m_Document->Table().Columns()[index.column()];
    switch (role) {
        case Qt::DisplayRole: return value.IsNull() ? QStringLiteral("NULL") : TextOf(value, column);
        case Qt::EditRole: return TextOf(value, column);
        case Qt::ForegroundRole:
            if (value.IsNull())
                return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignVCenter | (IsNumber(value, column) ? Qt::AlignRight : Qt::AlignLeft));
        case Qt::UserRole:
            if (value.IsNull())
                return {};
            if (IsNumber(value, column))
                return TextOf(value, column).toDouble();
            return TextOf(value, column);
        default: return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (m_Document == nullptr)
        return {};
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= m_Document->Table().Columns().Count())
        return {};
    const Platform::DataColumn& column = m_Document->Table().Columns()[section];
    if (role == Qt::DisplayRole)
        return QString::fromStdU16String(column.ColumnName());
    if (role == Qt::ToolTipRole)
        return QString::fromStdString(Orvane::Interchange::StoredTypeText(column));
    return {};
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (m_Document != nullptr && index.isValid() && ColumnTypeOf(m_Document->Table().Columns()[index.column()]))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (m_Document == nullptr || !index.isValid() || role != Qt::EditRole)
        return false;
    Platform::DataTable& table = m_Document->Table();
    const Platform::DataColumn& column = table.Columns()[index.column()];
    Platform::DataRow& row = table.Rows()[index.row()];
    const QString text = value.toString();
    if (text == TextOf(row[index.column()], column))
        return true;
    try {
        row.Set(index.column(), ValueFromText(text, column));
    } catch (const std::exception& error) {
        emit EditRefused(
            QStringLiteral("Row %1, column %2: %3 is refused: %4")
                .arg(index.row() + 1)
                .arg(QString::fromStdU16String(column.ColumnName()), text, QString::fromUtf8(error.what())));
        return false;
    }
    emit dataChanged(index, index,
                     {Qt::DisplayRole, Qt::EditRole, Qt::UserRole, Qt::ForegroundRole, Qt::TextAlignmentRole});
    m_Document->SetModified(true);
    return true;
}

void TableModel::AppendRow() {
    if (m_Document == nullptr)
        return;
    Platform::DataTable& table = m_Document->Table();
    const int row = table.Rows().Count();
    beginInsertRows({}, row, row);
    table.Rows().Add(table.NewRow());
    endInsertRows();
    m_Document->SetModified(true);
}

}  // namespace Studio
