#include "studio/table_list_panel.h"

#include "interchange/column_type.h"

#include <orvane/platform/data_column_collection.h>

#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Platform = Orvane::Platform;

namespace Studio {

TableListPanel::TableListPanel(QWidget* parent)
    : QWidget(parent), m_Tables(new QListWidget(this)), m_Columns(new QTableWidget(0, 5, this)) {
    setObjectName(QStringLiteral("TableListPanel"));
    m_Tables->setObjectName(QStringLiteral("TableList"));
    m_Columns->setObjectName(QStringLiteral("ColumnsView"));
    m_Columns->setHorizontalHeaderLabels({QStringLiteral("Column"), QStringLiteral("Type"),
                                          QStringLiteral("Max length"), QStringLiteral("Nulls"),
                                          QStringLiteral("String table")});
    m_Columns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Columns->verticalHeader()->hide();
    m_Columns->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_Tables->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only what the user does asks for a table: a click, or Enter on the
    // current entry (a double click is a click already).
    connect(m_Tables, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit TableChosen(item->text()); });
    m_Tables->installEventFilter(this);
    connect(m_Tables, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { emit TableHighlighted(item != nullptr ? item->text() : QString()); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Tables"), this));
    layout->addWidget(m_Tables, 2);
    layout->addWidget(new QLabel(QStringLiteral("Columns"), this));
    layout->addWidget(m_Columns, 3);
}

void TableListPanel::SetTables(const QStringList& names) {
    const QString current = Current();
    m_Tables->clear();
    m_Tables->addItems(names);
    SetCurrent(current);
}

void TableListPanel::SetCurrent(const QString& name) {
    const auto found = m_Tables->findItems(name, Qt::MatchExactly);
    m_Tables->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    if (found.isEmpty())
        m_Tables->clearSelection();
}

bool TableListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_Tables && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_Tables->currentItem() != nullptr) {
            emit TableChosen(m_Tables->currentItem()->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TableListPanel::Contains(const QString& name) const {
    return !m_Tables->findItems(name, Qt::MatchExactly).isEmpty();
}

QString TableListPanel::Current() const {
    return m_Tables->currentItem() != nullptr ? m_Tables->currentItem()->text() : QString();
}

void TableListPanel::ShowColumns(const Platform::DataColumnCollection* columns) {
    ShowColumns(columns == nullptr ? std::vector<Platform::DataColumn>()
                                   : std::vector<Platform::DataColumn>(columns->begin(), columns->end()));
}

void TableListPanel::ShowColumns(const std::vector<Platform::DataColumn>& columns) {
    m_Columns->setRowCount(static_cast<int>(columns.size()));
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const Platform::DataColumn& column = columns[static_cast<std::size_t>(c)];
        const bool stringTable = column.GetDataType() == Platform::DataType::UInt32;
        const QStringList cells{
            QString::fromStdU16String(column.ColumnName()),
            QString::fromStdString(Orvane::Interchange::StoredTypeText(column)),
            column.MaxLength() < 0 ? QString() : QString::number(column.MaxLength()),
            column.AllowDBNull() ? QStringLiteral("yes") : QStringLiteral("no"),
            stringTable ? QStringLiteral("yes") : QStringLiteral("no"),
        };
        for (int i = 0; i < cells.size(); ++i)
            m_Columns->setItem(c, i, new QTableWidgetItem(cells[i]));
    }
}

}  // namespace Studio
