#include "studio/grid_panel.h"

#include "studio/background_task.h"
#include "studio/cell_clipboard.h"
#include "studio/cell_conversion.h"
#include "studio/table_document.h"
#include "studio/table_model.h"
#include "studio/user_dialogs.h"
#include "interchange/column_type.h"

#include <orvane/platform/string.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace Platform = Orvane::Platform;

namespace Studio {

namespace {

// A column no wider than this when fitted to its content.
constexpr int kMaxFittedWidth = 320;

bool IsTextColumn(const Platform::DataColumn& column) {
    return column.GetDataType() == Platform::DataType::String || column.GetDataType() == Platform::DataType::CharArray;
}

// A pasted field as a value of its column: NULL for an empty unquoted field,
// the empty text for an empty quoted one in a text column, otherwise the
// text read by the column's rules.
Platform::Value PastedValue(const std::optional<QString>& field, const Platform::DataColumn& column) {
    if (!field)
        return Platform::DBNull{};
    if (field->isEmpty() && IsTextColumn(column))
        return Platform::Value(Platform::String());
    return ValueFromText(*field, column);
}

}  // namespace

GridPanel::GridPanel(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      m_Dialogs(dialogs),
      m_Model(new TableModel(this)),
      m_View(new QTableView(this)),
      m_Filter(new QLineEdit(this)),
      m_FilterColumn(new QComboBox(this)),
      m_FilterDelay(new QTimer(this)) {
    setObjectName(QStringLiteral("GridPanel"));
    m_View->setObjectName(QStringLiteral("DataGrid"));
    m_View->setModel(m_Model);
    m_View->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_View->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_View->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // Rows of one line, of the font's height; a million rows lay out at once.
    m_View->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_View->verticalHeader()->setDefaultSectionSize(m_View->fontMetrics().height() + 6);
    m_View->verticalHeader()->setMinimumSectionSize(m_View->fontMetrics().height() + 2);
    m_View->horizontalHeader()->setResizeContentsPrecision(200);
    m_View->horizontalHeader()->setSectionsClickable(true);
    m_View->horizontalHeader()->setSortIndicatorShown(false);
    m_View->horizontalHeader()->setHighlightSections(true);
    m_View->setWordWrap(false);
    connect(m_View->horizontalHeader(), &QHeaderView::sectionClicked, this, &GridPanel::OnHeaderClicked);
    connect(m_Model, &TableModel::EditRefused, this, &GridPanel::Message);
    // A cell that cannot be edited says why when the user tries.
    connect(m_View, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (m_Document == nullptr)
            return;
        const Platform::DataColumn& column = m_Document->Table().Columns()[index.column()];
        if (EditingOf(column).editor == Orvane::Interchange::CellEditor::none)
            emit Message(QStringLiteral("Column %1 is shown, not edited: %2.")
                             .arg(QString::fromStdU16String(column.ColumnName()),
                                  QString::fromStdString(EditingOf(column).readOnlyReason)));
    });
    connect(m_Model, &QAbstractItemModel::modelReset, this, &GridPanel::ReportRows);
    connect(m_Model, &QAbstractItemModel::rowsInserted, this, &GridPanel::ReportRows);
    connect(m_View->selectionModel(), &QItemSelectionModel::selectionChanged, this, &GridPanel::UpdateActions);

    m_Filter->setObjectName(QStringLiteral("FilterText"));
    m_Filter->setPlaceholderText(QStringLiteral("Filter: rows that contain this text"));
    m_Filter->setClearButtonEnabled(true);
    m_FilterColumn->setObjectName(QStringLiteral("FilterColumn"));
    m_FilterDelay->setSingleShot(true);
    m_FilterDelay->setInterval(400);
    auto applyFilter = [this] {
        m_FilterDelay->stop();
        ViewSpec spec = m_Spec;
        spec.filter = m_Filter->text();
        spec.filterColumn = m_FilterColumn->currentIndex() - 1;
        ApplySpec(spec);
    };
    connect(m_Filter, &QLineEdit::textChanged, m_FilterDelay, qOverload<>(&QTimer::start));
    connect(m_Filter, &QLineEdit::returnPressed, this, applyFilter);
    connect(m_FilterDelay, &QTimer::timeout, this, applyFilter);
    connect(m_FilterColumn, &QComboBox::activated, this, applyFilter);

    struct Entry {
        const char* text;
        const char* name;
        void (GridPanel::*action)();
        QKeySequence shortcut;
        bool onBar;
    };
    const Entry entries[] = {
        {"Add row", "AddRow", &GridPanel::AddRow, QKeySequence(Qt::CTRL | Qt::Key_Insert), true},
        {"Remove rows", "RemoveRows", &GridPanel::RemoveSelectedRows, QKeySequence(Qt::CTRL | Qt::Key_Delete), true},
        {"Add column...", "AddColumn", &GridPanel::AddColumn, {}, true},
        {"Rename column...", "RenameColumn", &GridPanel::RenameColumn, {}, true},
        {"Retype column...", "RetypeColumn", &GridPanel::RetypeColumn, {}, true},
        {"Remove column", "RemoveColumn", &GridPanel::RemoveColumn, {}, true},
        {"&Copy", "CopyCells", &GridPanel::CopyCells, QKeySequence::Copy, false},
        {"&Paste", "PasteCells", &GridPanel::PasteCells, QKeySequence::Paste, false},
        {"Set to &NULL", "SetNull", &GridPanel::SetSelectedNull, QKeySequence(Qt::Key_Delete), false},
    };
    // A tool bar: it folds what does not fit into its extension menu, so
    // that the grid never makes the window wider.
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("GridToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const Entry& entry : entries) {
        auto* action = new QAction(QString::fromLatin1(entry.text), this);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setShortcut(entry.shortcut);
        // The cell keys work while the grid has the focus; an open cell
        // editor keeps its own (a line edit's Delete, copy and paste).
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, entry.action);
        if (entry.onBar)
            bar->addAction(action);
        m_View->addAction(action);
    }

    auto* filterBar = new QHBoxLayout;
    filterBar->setContentsMargins(4, 0, 4, 0);
    filterBar->addWidget(m_Filter, 1);
    filterBar->addWidget(new QLabel(QStringLiteral("in"), this));
    filterBar->addWidget(m_FilterColumn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(bar);
    layout->addLayout(filterBar);
    layout->addWidget(m_View, 1);
    SetDocument(nullptr);
}

QAction* GridPanel::Action(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }

void GridPanel::SetDocument(TableDocument* document) {
    if (m_Document != nullptr)
        disconnect(m_Document, nullptr, this, nullptr);
    m_Document = document;
    m_Model->SetDocument(document);
    m_Spec = {};
    m_Filter->blockSignals(true);
    m_Filter->clear();
    m_Filter->blockSignals(false);
    m_View->horizontalHeader()->setSortIndicatorShown(false);
    if (m_Document != nullptr) {
        // A column widens for an edited value that it cannot show whole.
        connect(m_Document, &TableDocument::CellsChanged, this, [this](int top, int left, int bottom, int right) {
            if (bottom - top > 100)
                return;
            for (int c = left; c <= right; ++c) {
                int width = m_View->columnWidth(c);
                for (int r = top; r <= bottom; ++r) {
                    const QModelIndex index = m_Model->index(m_Model->ModelRow(r), c);
                    if (index.isValid())
                        width = std::max(width, m_View->sizeHintForIndex(index).width() + 8);
                }
                m_View->setColumnWidth(c, std::min(width, kMaxFittedWidth));
            }
        });
        // A rebuilt table keeps the grid's order and filter: they are worked
        // out again for it.
        connect(m_Document, &TableDocument::TableReplaced, this, [this] {
            OfferFilterColumns();
            const ViewSpec spec = m_Spec;
            m_Spec = {};
            if (spec.sortColumn >= m_Document->Table().Columns().Count())
                ApplySpec({-1, false, spec.filter, -1});
            else
                ApplySpec(spec);
        });
    }
    OfferFilterColumns();
    FitColumns();
    setEnabled(document != nullptr);
    UpdateActions();
    ReportRows();
}

void GridPanel::OfferFilterColumns() {
    const QString current = m_FilterColumn->currentText();
    m_FilterColumn->clear();
    m_FilterColumn->addItem(QStringLiteral("all columns"));
    if (m_Document != nullptr) {
        for (const Platform::DataColumn& column : m_Document->Table().Columns())
            m_FilterColumn->addItem(QString::fromStdU16String(column.ColumnName()));
    }
    m_FilterColumn->setCurrentIndex(std::max(0, m_FilterColumn->findText(current)));
}

void GridPanel::FitColumns() {
    m_View->resizeColumnsToContents();
    for (int c = 0; c < m_Model->columnCount(); ++c)
        m_View->setColumnWidth(c, std::min(m_View->columnWidth(c) + 8, kMaxFittedWidth));
}

void GridPanel::ReportRows() {
    if (m_Document == nullptr)
        emit RowsShown(-1, -1);
    else
        emit RowsShown(m_Model->rowCount(), m_Document->Table().Rows().Count());
}

void GridPanel::UpdateActions() {
    const bool cells = m_Document != nullptr && m_View->selectionModel()->hasSelection();
    for (const char* name : {"CopyCells", "SetNull", "RemoveRows"})
        Action(name)->setEnabled(cells);
    Action("PasteCells")->setEnabled(m_Document != nullptr);
}

void GridPanel::SetSpec(const ViewSpec& spec) {
    m_Filter->blockSignals(true);
    m_Filter->setText(spec.filter);
    m_Filter->blockSignals(false);
    m_FilterColumn->setCurrentIndex(spec.filterColumn + 1);
    ApplySpec(spec);
}

void GridPanel::ApplySpec(const ViewSpec& spec) {
    if (m_Document == nullptr || spec == m_Spec)
        return;
    std::vector<int> rows;
    if (!spec.Identity()) {
        TaskProgress progress;
        const Platform::DataTable& table = m_Document->Table();
        try {
            BackgroundTask::Run(window(),
                                spec.filter.isEmpty() ? QStringLiteral("Sorting") : QStringLiteral("Filtering"),
                                progress, [&] { rows = ViewRows(table, spec, &progress); });
        } catch (const OperationCancelled&) {
            // The grid keeps the order and filter it had.
            m_Filter->blockSignals(true);
            m_Filter->setText(m_Spec.filter);
            m_Filter->blockSignals(false);
            return;
        }
    }
    m_Spec = spec;
    m_Model->SetRows(std::move(rows), spec.Identity());
    QHeaderView* header = m_View->horizontalHeader();
    header->setSortIndicatorShown(spec.sortColumn >= 0);
    if (spec.sortColumn >= 0)
        header->setSortIndicator(spec.sortColumn, spec.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    UpdateActions();
}

void GridPanel::OnHeaderClicked(int column) {
    // Ascending, then descending, then the table's own order again.
    ViewSpec spec = m_Spec;
    if (spec.sortColumn != column) {
        spec.sortColumn = column;
        spec.descending = false;
    } else if (!spec.descending) {
        spec.descending = true;
    } else {
        spec.sortColumn = -1;
        spec.descending = false;
    }
    ApplySpec(spec);
}

void GridPanel::SelectRow(int row) {
    if (m_Model->ModelRow(row) < 0 && !m_Spec.filter.isEmpty())
        SetSpec({m_Spec.sortColumn, m_Spec.descending, QString(), -1});
    const int shown = m_Model->ModelRow(row);
    if (shown < 0)
        return;
    m_View->selectRow(shown);
    m_View->scrollTo(m_Model->index(shown, 0));
}

std::vector<int> GridPanel::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : m_View->selectionModel()->selectedIndexes())
        rows.push_back(m_Model->TableRow(index.row()));
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int GridPanel::CurrentColumn() const {
    const QModelIndex current = m_View->currentIndex();
    return current.isValid() ? current.column() : -1;
}

void GridPanel::AddRow() {
    if (m_Document == nullptr)
        return;
    m_Document->AppendRows(1, {}, QStringLiteral("Add row"));
    SelectRow(m_Document->Table().Rows().Count() - 1);
}

void GridPanel::Reshape(const QString& what, const std::function<std::vector<ColumnPlan>()>& plan,
                        const std::vector<bool>& keepRow, IndexList indices) {
    std::optional<Platform::DataTable> rebuilt;
    TaskProgress progress;
    const Platform::DataTable& table = m_Document->Table();
    try {
        BackgroundTask::Run(window(), what, progress,
                            [&] { rebuilt.emplace(Reshaped(table, plan(), keepRow, &progress)); });
    } catch (const OperationCancelled&) {
        return;
    } catch (const std::exception& error) {
        emit Message(QString::fromUtf8(error.what()));
        return;
    }
    m_Document->ReplaceTable(std::move(*rebuilt), std::move(indices), what);
}

void GridPanel::RemoveSelectedRows() {
    const std::vector<int> rows = SelectedRows();
    if (m_Document == nullptr || rows.empty())
        return;
    std::vector<bool> keep(m_Document->Table().Rows().Count(), true);
    for (int row : rows)
        keep[row] = false;
    const Platform::DataTable& table = m_Document->Table();
    Reshape(
        rows.size() == 1 ? QStringLiteral("Remove row %1").arg(rows.front() + 1)
                         : QStringLiteral("Remove %1 rows").arg(rows.size()),
        [&table] { return SamePlan(table); }, keep, CopyOf(m_Document->Indices()));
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
    const Platform::DataTable& table = m_Document->Table();
    Reshape(
        QStringLiteral("Add column %1").arg(choice->name),
        [&] {
            std::vector<ColumnPlan> plan = SamePlan(table);
            plan.push_back({Orvane::Interchange::MakeColumn(choice->name.toStdString(), choice->type), -1});
            return plan;
        },
        {}, CopyOf(m_Document->Indices()));
    FitColumns();
}

void GridPanel::RenameColumn() {
    const int column = CurrentColumn();
    if (m_Document == nullptr || column < 0)
        return;
    const Platform::DataColumn& definition = m_Document->Table().Columns()[column];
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
    IndexList indices = CopyOf(m_Document->Indices());
    for (const auto& index : indices) {
        for (Platform::String& entry : *index->Columns()) {
            if (entry == definition.ColumnName())
                entry = name;
        }
    }
    const Platform::DataTable& table = m_Document->Table();
    Reshape(
        QStringLiteral("Rename column %1 to %2").arg(old, choice->name),
        [&] {
            std::vector<ColumnPlan> plan = SamePlan(table);
            plan[column].column.SetColumnName(name);
            return plan;
        },
        {}, std::move(indices));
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
    const Platform::DataTable& table = m_Document->Table();
    Reshape(
        QStringLiteral("Retype column %1").arg(name),
        [&] {
            std::vector<ColumnPlan> plan = SamePlan(table);
            plan[column].column = Orvane::Interchange::MakeColumn(name.toStdString(), choice->type);
            return plan;
        },
        {}, CopyOf(m_Document->Indices()));
}

void GridPanel::RemoveColumn() {
    const int column = CurrentColumn();
    if (m_Document == nullptr || column < 0)
        return;
    const Platform::DataTable& table = m_Document->Table();
    Reshape(
        QStringLiteral("Remove column %1").arg(QString::fromStdU16String(table.Columns()[column].ColumnName())),
        [&] {
            std::vector<ColumnPlan> plan = SamePlan(table);
            plan.erase(plan.begin() + column);
            return plan;
        },
        {}, CopyOf(m_Document->Indices()));
}

void GridPanel::CopyCells() {
    const QModelIndexList selected = m_View->selectionModel()->selectedIndexes();
    if (m_Document == nullptr || selected.isEmpty())
        return;
    int top = selected.front().row(), bottom = top, left = selected.front().column(), right = left;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    CellTexts cells;
    for (int r = top; r <= bottom; ++r) {
        auto& row = cells.emplace_back();
        const Platform::DataRow& data = m_Document->Table().Rows()[m_Model->TableRow(r)];
        for (int c = left; c <= right; ++c) {
            const Platform::Value value = data[c];
            row.push_back(value.IsNull() ? std::nullopt : std::optional<QString>(TextOf(value)));
        }
    }
    QApplication::clipboard()->setText(TabSeparated(cells));
}

void GridPanel::PasteCells() {
    if (m_Document == nullptr)
        return;
    CellTexts cells;
    try {
        cells = ReadTabSeparated(QApplication::clipboard()->text());
    } catch (const std::exception& error) {
        emit Message(QStringLiteral("Cannot paste: %1").arg(QString::fromUtf8(error.what())));
        return;
    }
    if (cells.empty())
        return;
    const QModelIndex current = m_View->currentIndex();
    const int startRow = current.isValid() ? current.row() : 0;
    const int startColumn = current.isValid() ? current.column() : 0;
    const Platform::DataTable& table = m_Document->Table();
    const int columns = table.Columns().Count();

    // Where each field goes, as a row of the table: one value fills the
    // selection; a block goes from the current cell on, past the last row
    // shown into new rows at the end of the table.
    struct Target {
        int row;
        int column;
        const std::optional<QString>* field;
    };
    std::vector<Target> targets;
    int newRows = 0;
    const QModelIndexList selected = m_View->selectionModel()->selectedIndexes();
    if (cells.size() == 1 && cells.front().size() == 1 && selected.size() > 1) {
        for (const QModelIndex& index : selected)
            targets.push_back({m_Model->TableRow(index.row()), index.column(), &cells.front().front()});
    } else {
        size_t width = 0;
        for (const auto& row : cells)
            width = std::max(width, row.size());
        if (startColumn + static_cast<int>(width) > columns) {
            emit Message(QStringLiteral("Cannot paste %1 columns from column %2: the table has %3 columns")
                             .arg(width)
                             .arg(startColumn + 1)
                             .arg(columns));
            return;
        }
        static const std::optional<QString> null;
        const int shown = m_Model->rowCount();
        for (size_t r = 0; r < cells.size(); ++r) {
            const int modelRow = startRow + static_cast<int>(r);
            int row = 0;
            if (modelRow < shown) {
                row = m_Model->TableRow(modelRow);
            } else {
                row = table.Rows().Count() + newRows;
                ++newRows;
            }
            for (size_t c = 0; c < width; ++c)
                targets.push_back({row, startColumn + static_cast<int>(c), c < cells[r].size() ? &cells[r][c] : &null});
        }
    }
    // Every field read by its column's rules before anything changes.
    std::vector<CellChange> changes;
    changes.reserve(targets.size());
    for (const Target& target : targets) {
        const Platform::DataColumn& column = table.Columns()[target.column];
        try {
            if (EditingOf(column).editor == Orvane::Interchange::CellEditor::none)
                throw std::runtime_error(EditingOf(column).readOnlyReason);
            Platform::Value value = PastedValue(*target.field, column);
            changes.push_back({target.row, target.column, Platform::ConvertForColumn(column, std::move(value))});
        } catch (const std::exception& error) {
            emit Message(QStringLiteral("Cannot paste: row %1, column %2: %3 is refused: %4")
                             .arg(target.row + 1)
                             .arg(QString::fromStdU16String(column.ColumnName()),
                                  target.field->value_or(QStringLiteral("NULL")), QString::fromUtf8(error.what())));
            return;
        }
    }
    const QString what = QStringLiteral("Paste of %1 cells").arg(changes.size());
    if (newRows > 0)
        m_Document->AppendRows(newRows, changes, what);
    else
        m_Document->SetCells(changes, what);
}

void GridPanel::SetSelectedNull() {
    const QModelIndexList selected = m_View->selectionModel()->selectedIndexes();
    if (m_Document == nullptr || selected.isEmpty())
        return;
    std::vector<CellChange> changes;
    for (const QModelIndex& index : selected) {
        if (EditingOf(m_Document->Table().Columns()[index.column()]).editor != Orvane::Interchange::CellEditor::none) {
            CellChange change;  // its value is DBNull
            change.row = m_Model->TableRow(index.row());
            change.column = index.column();
            changes.push_back(std::move(change));
        }
    }
    m_Document->SetCells(changes, QStringLiteral("Set %1 cells to NULL").arg(changes.size()));
}

}  // namespace Studio
