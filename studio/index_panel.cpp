#include "studio/index_panel.h"

#include "studio/table_document.h"
#include "studio/user_dialogs.h"
#include "interchange/identifier.h"

#include <orvane/design/column_selector.h>
#include <orvane/design/property_grid.h>
#include <orvane/platform/string.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Design = Orvane::ComponentModel::Design;

namespace Studio {

IndexPanel::IndexPanel(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      m_Dialogs(dialogs),
      m_List(new QListWidget(this)),
      m_Grid(new Design::PropertyGrid(this)),
      m_Add(new QPushButton(QStringLiteral("Add index..."), this)),
      m_Remove(new QPushButton(QStringLiteral("Remove index"), this)) {
    setObjectName(QStringLiteral("IndexPanel"));
    m_List->setObjectName(QStringLiteral("IndexList"));
    m_Add->setObjectName(QStringLiteral("AddIndex"));
    m_Remove->setObjectName(QStringLiteral("RemoveIndex"));
    connect(m_List, &QListWidget::currentRowChanged, this, &IndexPanel::ShowSelected);
    connect(m_Add, &QPushButton::clicked, this, &IndexPanel::AddIndex);
    connect(m_Remove, &QPushButton::clicked, this, &IndexPanel::RemoveSelected);
    connect(m_Grid, &Design::PropertyGrid::ValueChanged, this, [this] {
        if (m_Document == nullptr)
            return;
        const int row = m_List->currentRow();
        if (row < 0)
            return;
        const auto& index = m_Document->Indices()[row];
        m_List->item(row)->setText(QString::fromStdU16String(index->ToString()));
        // The grid changed the definition in place: the step is recorded now.
        m_Document->IndicesEdited(QStringLiteral("Edit index %1").arg(QString::fromStdU16String(index->Name())));
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_Add);
    buttons->addWidget(m_Remove);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Indices"), this));
    layout->addWidget(m_List, 1);
    layout->addLayout(buttons);
    layout->addWidget(new QLabel(QStringLiteral("Properties"), this));
    layout->addWidget(m_Grid);
    // Room under the grid for the column selector's drop-down.
    layout->addStretch(1);
    SetDocument(nullptr);
}

IndexPanel::~IndexPanel() {
    // The column selector must not keep the columns of a table that goes.
    Design::ColumnSelector::SetAvailableColumns(nullptr);
}

void IndexPanel::SetDocument(TableDocument* document) {
    if (m_Document != nullptr)
        disconnect(m_Document, nullptr, this, nullptr);
    m_Document = document;
    if (m_Document != nullptr) {
        connect(m_Document, &TableDocument::TableReplaced, this, &IndexPanel::OfferColumns);
        connect(m_Document, &TableDocument::IndicesReplaced, this, &IndexPanel::Rebuild);
    }
    OfferColumns();
    Rebuild();
}

void IndexPanel::OfferColumns() {
    Design::ColumnSelector::SetAvailableColumns(m_Document != nullptr ? &m_Document->Table().Columns() : nullptr);
}

void IndexPanel::Rebuild() {
    // The grid shows a definition that the history may have replaced.
    m_Grid->SetSelectedObject(nullptr);
    const int keep = m_List->currentRow();
    m_List->clear();
    if (m_Document != nullptr) {
        for (const auto& index : m_Document->Indices())
            m_List->addItem(QString::fromStdU16String(index->ToString()));
    }
    m_Add->setEnabled(m_Document != nullptr);
    SelectIndex(std::min(keep, m_List->count() - 1));
    ShowSelected();
}

void IndexPanel::SelectIndex(int position) { m_List->setCurrentRow(position); }

int IndexPanel::SelectedIndex() const { return m_List->currentRow(); }

void IndexPanel::ShowSelected() {
    const int row = m_List->currentRow();
    const bool valid = m_Document != nullptr && row >= 0 && row < static_cast<int>(m_Document->Indices().size());
    m_Grid->SetSelectedObject(valid ? m_Document->Indices()[row].get() : nullptr);
    m_Remove->setEnabled(valid);
}

void IndexPanel::AddIndex() {
    if (m_Document == nullptr)
        return;
    const auto name = m_Dialogs.AskText(QStringLiteral("Add index"), QStringLiteral("Index name"),
                                        QStringLiteral("IDX_%1").arg(m_Document->Name()));
    if (!name)
        return;
    std::string checked;
    try {
        checked = Orvane::Interchange::CheckedIdentifier("index", name->toStdString());
    } catch (const std::exception& error) {
        emit Message(QString::fromUtf8(error.what()));
        return;
    }
    const Orvane::Platform::String upper = Orvane::Platform::FromUtf8(checked);
    const IndexList& indices = m_Document->Indices();
    if (std::any_of(indices.begin(), indices.end(), [&](const auto& index) { return index->Name() == upper; })) {
        emit Message(QStringLiteral("The table has an index %1 already").arg(QString::fromStdString(checked)));
        return;
    }
    IndexList changed = CopyOf(indices);
    changed.push_back(std::make_shared<Orvane::Data::DataIndex>(upper));
    m_Document->ReplaceIndices(std::move(changed), QStringLiteral("Add index %1").arg(QString::fromStdString(checked)));
    SelectIndex(static_cast<int>(m_Document->Indices().size()) - 1);
}

void IndexPanel::RemoveSelected() {
    const int row = m_List->currentRow();
    if (m_Document == nullptr || row < 0)
        return;
    m_Grid->SetSelectedObject(nullptr);
    IndexList changed = CopyOf(m_Document->Indices());
    const QString name = QString::fromStdU16String(changed[row]->Name());
    changed.erase(changed.begin() + row);
    m_Document->ReplaceIndices(std::move(changed), QStringLiteral("Remove index %1").arg(name));
}

}  // namespace Studio
