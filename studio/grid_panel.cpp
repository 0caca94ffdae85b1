#include "studio/grid_panel.h"

#include "studio/cell_conversion.h"
#include "studio/table_document.h"
#include "studio/table_model.h"
#include "studio/table_reshape.h"
#include "studio/user_dialogs.h"
#include "interchange/column_type.h"

#include <orvane/platform/string.h>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QAction>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace Platform = Orvane::Platform;

namespace Studio {

GridPanel::GridPanel(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      m_Dialogs(dialogs),
      m_Model(new TableModel(this)),
      m_Proxy(new QSortFilterProxyModel(this)),
      m_View(new QTableView(this)) {
    setObjectName(QStringLiteral("GridPanel"));
    m_Proxy->setSourceModel(m_Model);
    m_Proxy->setSortRole(Qt::UserRole);
    m_View->setObjectName(QStringLiteral("DataGrid"));
    m_View->setModel(m_Proxy);
    m_View->setSortingEnabled(true);
    m_View->sortByColumn(-1, Qt::AscendingOrder);  // the table's own order until a header is clicked
    m_View->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_View->horizontalHeader()->setStretchLastSection(true);
    connect(m_Model, &TableModel::EditRefused, this, &GridPanel::Message);

    struct Entry {
        const char* text;
        const char* name;
        void (GridPanel::*action)();
    };
    const Entry entries[] = {
        {"Add row", "AddRow", &GridPanel::AddRow},
        {"Remove rows", "RemoveRows", &GridPanel::RemoveSelectedRows},
        {"Add column...", "AddColumn", &GridPanel::AddColumn},
        {"Rename column...", "RenameColumn", &GridPanel::RenameColumn},
        {"Retype column...", "RetypeColumn", &GridPanel::RetypeColumn},
        {"Remove column", "RemoveColumn", &GridPanel::RemoveColumn},
    };
    // A tool bar: it folds what does not fit into its extension menu, so
    // that the grid never makes the window wider.
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("GridToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const Entry& entry : entries) {
        QAction* action = bar->addAction(QString::fromLatin1(entry.text));
        action->setObjectName(QString::fromLatin1(entry.name));
        connect(action, &QAction::triggered, this, entry.action);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_View, 1);
    SetDocument(nullptr);
}

void GridPanel::SetDocument(TableDocument* document) {
    m_Document = document;
    m_Model->SetDocument(document);
    setEnabled(document != nullptr);
}

void GridPanel::SelectRow(int row) {
    const QModelIndex index = m_Proxy->mapFromSource(m_Model->index(row, 0));
    if (!index.isValid())
        return;
    m_View->selectRow(index.row());
    m_View->scrollTo(index);
}

std::vector<int> GridPanel::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : m_View->selectionModel()->selectedIndexes())
        rows.push_back(m_Proxy->mapToSource(index).row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int GridPanel::CurrentColumn() const {
    const QModelIndex current = m_View->currentIndex();
    return current.isValid() ? m_Proxy->mapToSource(current).column() : -1;
}

void GridPanel::AddRow() {
    m_Model->AppendRow();
    if (m_Document != nullptr)
        SelectRow(m_Document->Table().Rows().Count() - 1);
}

bool GridPanel::Reshape(const std::vector<ColumnPlan>& plan, const std::vector<bool>& keepRow) {
    try {
        m_Document->ReplaceTable(Reshaped(m_Document->Table(), plan, keepRow));
        return true;
    } catch (const std::exception& error) {
        emit Message(QString::fromUtf8(error.what()));
        return false;
    }
}

void GridPanel::RemoveSelectedRows() {
    const std::vector<int> rows = SelectedRows();
    if (m_Document == nullptr || rows.empty())
        return;
    std::vector<bool> keep(m_Document->Table().Rows().Count(), true);
    for (int row : rows)
        keep[row] = false;
    Reshape(SamePlan(m_Document->Table()), keep);
}

void GridPanel::AddColumn() {
    if (m_Document == nullptr)
        return;
    const auto choice =
        m_Dialogs.AskColumn(QStringLiteral("Add column"), {{}, {Orvane::Interchange::ColumnKind::varying_text, 40}});
    if (!choice)
        return;
    if (m_Document->Table().Columns().Contains(choice->name.toStdU16String())) {
        emit Message(QStringLiteral("The table has a column %1 already").arg(choice->name));
        return;
    }
    std::vector<ColumnPlan> plan = SamePlan(m_Document->Table());
    plan.push_back({Orvane::Interchange::MakeColumn(choice->name.toStdString(), choice->type), -1});
    Reshape(plan, {});
}

void GridPanel::RenameColumn() {
    const int column = CurrentColumn();
    if (m_Document == nullptr || column < 0)
        return;
    Platform::DataColumn& definition = m_Document->Table().Columns()[column];
    const QString old = QString::fromStdU16String(definition.ColumnName());
    const auto type = ColumnTypeOf(definition);
    const auto choice = m_Dialogs.AskColumn(QStringLiteral("Rename column %1").arg(old),
                                            {old, type.value_or(Orvane::Interchange::ColumnType{})});
    if (!choice || choice->name == old)
        return;
    const Platform::String name = choice->name.toStdU16String();
    const int existing = m_Document->Table().Columns().IndexOf(name);
    if (existing >= 0 && existing != column) {
        emit Message(QStringLiteral("The table has a column %1 already").arg(choice->name));
        return;
    }
    // The index definitions follow the column to its new name.
    for (const auto& index : m_Document->Indices()) {
        for (Platform::String& entry : *index->Columns()) {
            if (entry == definition.ColumnName())
                entry = name;
        }
    }
    std::vector<ColumnPlan> plan = SamePlan(m_Document->Table());
    plan[column].column.SetColumnName(name);
    Reshape(plan, {});
}

void GridPanel::RetypeColumn() {
    const int column = CurrentColumn();
    if (m_Document == nullptr || column < 0)
        return;
    const Platform::DataColumn& definition = m_Document->Table().Columns()[column];
    const QString name = QString::fromStdU16String(definition.ColumnName());
    const auto choice =
        m_Dialogs.AskColumn(QStringLiteral("Retype column %1").arg(name),
                            {name, ColumnTypeOf(definition).value_or(Orvane::Interchange::ColumnType{})});
    if (!choice)
        return;
    std::vector<ColumnPlan> plan = SamePlan(m_Document->Table());
    plan[column].column = Orvane::Interchange::MakeColumn(name.toStdString(), choice->type);
    Reshape(plan, {});
}

void GridPanel::RemoveColumn() {
    const int column = CurrentColumn();
    if (m_Document == nullptr || column < 0)
        return;
    std::vector<ColumnPlan> plan = SamePlan(m_Document->Table());
    plan.erase(plan.begin() + column);
    Reshape(plan, {});
}

}  // namespace Studio
