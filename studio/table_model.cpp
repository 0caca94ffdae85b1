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

namespace {

bool IsTextColumn(const Platform::DataColumn& column) {
    return column.GetDataType() == Platform::DataType::String || column.GetDataType() == Platform::DataType::CharArray;
}

}  // namespace

TableModel::TableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TableModel::SetDocument(TableDocument* document) {
    if (m_Document != nullptr)
        disconnect(m_Document, nullptr, this, nullptr);
    m_Document = document;
    if (m_Document != nullptr) {
        connect(m_Document, &TableDocument::TableReplaced, this, &TableModel::Reset);
        connect(m_Document, &TableDocument::CellsChanged, this, &TableModel::OnCellsChanged);
        connect(m_Document, &TableDocument::RowsAppended, this, &TableModel::OnRowsAppended);
    }
    Reset();
}

void TableModel::Reset() {
    beginResetModel();
    m_Identity = true;
    m_Rows.clear();
    m_ModelRowOf.clear();
    endResetModel();
}

void TableModel::SetRows(std::vector<int> rows, bool identity) {
    beginResetModel();
    m_Identity = identity;
    m_Rows = identity ? std::vector<int>() : std::move(rows);
    m_ModelRowOf.clear();
    endResetModel();
}

int TableModel::TableRow(int row) const { return m_Identity ? row : m_Rows.at(static_cast<size_t>(row)); }

int TableModel::ModelRow(int tableRow) const {
    if (m_Document == nullptr || tableRow < 0 || tableRow >= m_Document->Table().Rows().Count())
        return -1;
    if (m_Identity)
        return tableRow;
    if (m_ModelRowOf.empty()) {
        m_ModelRowOf.assign(static_cast<size_t>(m_Document->Table().Rows().Count()), -1);
        for (size_t i = 0; i < m_Rows.size(); ++i)
            m_ModelRowOf[static_cast<size_t>(m_Rows[i])] = static_cast<int>(i);
    }
    return m_ModelRowOf[static_cast<size_t>(tableRow)];
}

int TableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || m_Document == nullptr)
        return 0;
    return m_Identity ? m_Document->Table().Rows().Count() : static_cast<int>(m_Rows.size());
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || m_Document == nullptr ? 0 : m_Document->Table().Columns().Count();
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (m_Document == nullptr || !index.isValid())
        return {};
    const Platform::Value value = m_Document->Table().Rows()[TableRow(index.row())][index.column()];
    const Platform::DataColumn& column = m_Document->Table().Columns()[index.column()];
    const Orvane::Interchange::CellEditor editor = EditingOf(column).editor;
    const bool checkBox = editor == Orvane::Interchange::CellEditor::check_box;
    switch (role) {
        case Qt::DisplayRole:
            // A boolean shows as its box alone.
            if (value.IsNull())
                return QStringLiteral("NULL");
            return checkBox ? QString() : TextOf(value, column);
        case Qt::EditRole: return TextOf(value, column);
        case Qt::CheckStateRole:
            if (!checkBox)
                return {};
            if (value.IsNull())
                return Qt::PartiallyChecked;
            return value.AsBoolean() ? Qt::Checked : Qt::Unchecked;
        case Qt::ToolTipRole:
            if (editor == Orvane::Interchange::CellEditor::none)
                return ReadOnlyText(column);
            if (value.IsNull())
                return QStringLiteral("NULL: no value");
            if (IsTextColumn(column) && TextOf(value, column).isEmpty())
                return QStringLiteral("The empty text");
            return {};
        case Qt::FontRole:
            if (value.IsNull()) {
                QFont font;
                font.setItalic(true);
                return font;
            }
            return {};
        case Qt::ForegroundRole:
            if (value.IsNull())
                return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignVCenter | (IsNumber(value, column) ? Qt::AlignRight : Qt::AlignLeft));
        default: return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (m_Document == nullptr)
        return {};
    if (orientation == Qt::Vertical) {
        // The row's position in the table, whatever the view's order.
        return role == Qt::DisplayRole && section < rowCount() ? QVariant(TableRow(section) + 1) : QVariant();
    }
    if (section < 0 || section >= m_Document->Table().Columns().Count())
        return {};
    const Platform::DataColumn& column = m_Document->Table().Columns()[section];
    if (role == Qt::DisplayRole)
        return QString::fromStdU16String(column.ColumnName());
    if (role == Qt::ToolTipRole) {
        const QString type = QString::fromStdString(Orvane::Interchange::StoredTypeText(column));
        return EditingOf(column).editor == Orvane::Interchange::CellEditor::none
                   ? type + QStringLiteral("\n") + ReadOnlyText(column)
                   : type;
    }
    return {};
}

QString ReadOnlyText(const Platform::DataColumn& column) {
    return QStringLiteral("Shown, not edited: %1.").arg(QString::fromStdString(EditingOf(column).readOnlyReason));
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (m_Document == nullptr || !index.isValid())
        return flags;
    switch (EditingOf(m_Document->Table().Columns()[index.column()]).editor) {
        case Orvane::Interchange::CellEditor::text: return flags | Qt::ItemIsEditable;
        case Orvane::Interchange::CellEditor::check_box: return flags | Qt::ItemIsUserCheckable;
        case Orvane::Interchange::CellEditor::none: break;
    }
    return flags;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (m_Document == nullptr || !index.isValid())
        return false;
    if (role == Qt::CheckStateRole) {
        // A click on a box: checked is true, unchecked false (a NULL box,
        // half checked, becomes checked).
        const int row = TableRow(index.row());
        const bool checked = value.toInt() == Qt::Checked;
        m_Document->SetCells(
            {{row, index.column(), Platform::Value(checked)}},
            QStringLiteral("%1 row %2, column %3")
                .arg(checked ? QStringLiteral("Check") : QStringLiteral("Uncheck"))
                .arg(row + 1)
                .arg(QString::fromStdU16String(m_Document->Table().Columns()[index.column()].ColumnName())));
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    const int row = TableRow(index.row());
    const Platform::DataColumn& column = m_Document->Table().Columns()[index.column()];
    const Platform::Value old = m_Document->Table().Rows()[row][index.column()];
    const QString text = value.toString();
    if (!old.IsNull() && text == TextOf(old, column))
        return true;
    try {
        // An empty text is a text of its own in a text column; elsewhere it
        // can only be the absence of a value.
        Platform::Value typed =
            text.isEmpty() && IsTextColumn(column) ? Platform::Value(Platform::String()) : ValueFromText(text, column);
        if (typed.IsNull() && old.IsNull())
            return true;
        m_Document->SetCells({{row, index.column(), std::move(typed)}},
                             QStringLiteral("Edit of row %1, column %2")
                                 .arg(row + 1)
                                 .arg(QString::fromStdU16String(column.ColumnName())));
    } catch (const std::exception& error) {
        emit EditRefused(
            QStringLiteral("Row %1, column %2: %3 is refused: %4")
                .arg(row + 1)
                .arg(QString::fromStdU16String(column.ColumnName()), text, QString::fromUtf8(error.what())));
        return false;
    }
    return true;
}

void TableModel::OnCellsChanged(int top, int left, int bottom, int right) {
    const QList<int> roles{Qt::DisplayRole, Qt::EditRole,       Qt::ToolTipRole,
                           Qt::FontRole,    Qt::ForegroundRole, Qt::TextAlignmentRole};
    if (m_Identity) {
        emit dataChanged(index(top, left), index(bottom, right), roles);
        return;
    }
    // The rows lie anywhere in the view: the view repaints what it shows.
    if (!m_Rows.empty())
        emit dataChanged(index(0, left), index(static_cast<int>(m_Rows.size()) - 1, right), roles);
}

void TableModel::OnRowsAppended(int first, int count) {
    // New rows show at the end, also in a sorted or filtered view.
    // (The table holds them already; the view asks for them after the end.)
    const int at = m_Identity ? first : static_cast<int>(m_Rows.size());
    beginInsertRows({}, at, at + count - 1);
    if (!m_Identity) {
        for (int i = 0; i < count; ++i)
            m_Rows.push_back(first + i);
        m_ModelRowOf.clear();
    }
    endInsertRows();
}

}  // namespace Studio
