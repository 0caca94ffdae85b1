// The property grid's rows for an index descriptor and the drop-down button that runs the column editor.
#include <orvane/design/property_grid.h>

#include <orvane/authoring/data_index.h>
#include "design/column_names.h"
#include <orvane/drawing/inline_bitmaps.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <QtGlobal>

#include <exception>

namespace Orvane::ComponentModel::Design {

namespace {

constexpr std::string_view ColumnsProperty = "Columns";

QLabel* RowLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setIndent(4);
    return label;
}

QLineEdit* ReadOnlyValue(const char* name, QWidget* parent) {
    auto* value = new QLineEdit(parent);
    value->setObjectName(QString::fromLatin1(name));
    value->setReadOnly(true);
    return value;
}

}  // namespace

PropertyGrid::PropertyGrid(QWidget* parent, const PropertyEditorRegistry& registry)
    : QWidget(parent), m_Registry(registry) {
    setObjectName(QStringLiteral("PropertyGrid"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);

    m_NameValue = ReadOnlyValue("NameValue", this);

    m_ColumnsCell = new QWidget(this);
    m_ColumnsCell->setObjectName(QStringLiteral("ColumnsCell"));
    auto* cell = new QHBoxLayout(m_ColumnsCell);
    cell->setContentsMargins(0, 0, 0, 0);
    cell->setSpacing(0);
    m_ColumnsValue = ReadOnlyValue("ColumnsValue", m_ColumnsCell);
    m_ColumnsDropDown = new QToolButton(m_ColumnsCell);
    m_ColumnsDropDown->setObjectName(QStringLiteral("ColumnsDropDown"));
    const QImage arrow = Drawing::InlineBitmaps::InlineBitmap(Drawing::InlineBitmaps::Bitmaps::DropArrow);
    m_ColumnsDropDown->setIcon(QIcon(QPixmap::fromImage(arrow)));
    m_ColumnsDropDown->setIconSize(arrow.size());
    cell->addWidget(m_ColumnsValue, 1);
    cell->addWidget(m_ColumnsDropDown);
    connect(m_ColumnsDropDown, &QToolButton::clicked, this, [this] { EditColumns(); });

    m_UniqueValue = new QCheckBox(this);
    m_UniqueValue->setObjectName(QStringLiteral("UniqueValue"));
    connect(m_UniqueValue, &QCheckBox::toggled, this, [this](bool checked) {
        if (m_Index == nullptr || m_Index->Unique() == checked) {
            return;
        }
        m_Index->SetUnique(checked);
        emit ValueChanged(QStringLiteral("Unique"));
    });

    grid->addWidget(RowLabel(QStringLiteral("Name"), this), 0, 0);
    grid->addWidget(m_NameValue, 0, 1);
    grid->addWidget(RowLabel(QStringLiteral("Columns"), this), 1, 0);
    grid->addWidget(m_ColumnsCell, 1, 1);
    grid->addWidget(RowLabel(QStringLiteral("Unique"), this), 2, 0);
    grid->addWidget(m_UniqueValue, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    m_EditorService.SetAnchor(m_ColumnsCell);
    Refresh();
}

void PropertyGrid::SetSelectedObject(Data::DataIndex* index) {
    m_Index = index;
    m_Context.SetInstance(index != nullptr ? std::any(index) : std::any());
    Refresh();
}

void PropertyGrid::Refresh() {
    const PropertyDesign columns = m_Registry.Find(typeid(Data::DataIndex), ColumnsProperty);
    const bool editable =
        m_Index != nullptr && columns.Editor && columns.Editor->GetEditStyle(&m_Context) != UITypeEditorEditStyle::None;
    m_ColumnsDropDown->setVisible(columns.Editor != nullptr);
    m_ColumnsDropDown->setEnabled(editable);
    m_UniqueValue->setEnabled(m_Index != nullptr);

    if (m_Index == nullptr) {
        m_NameValue->clear();
        m_ColumnsValue->clear();
        m_UniqueValue->setChecked(false);
        return;
    }
    m_NameValue->setText(QString::fromStdU16String(m_Index->Name()));
    const std::any value(ColumnNames(m_Index->Columns()));
    QString text;
    if (columns.Converter) {
        text = QString::fromStdU16String(columns.Converter->ConvertToString(&m_Context, value));
    } else if (m_Index->Columns()) {
        QStringList names;
        for (const Platform::String& name : *m_Index->Columns()) {
            names.append(QString::fromStdU16String(name));
        }
        text = names.join(QStringLiteral(", "));
    }
    m_ColumnsValue->setText(text);
    m_UniqueValue->setChecked(m_Index->Unique());
}

void PropertyGrid::EditColumns() {
    const PropertyDesign columns = m_Registry.Find(typeid(Data::DataIndex), ColumnsProperty);
    if (m_Index == nullptr || !columns.Editor) {
        return;
    }
    // This runs from a button's signal: nothing may be thrown back into the
    // event loop. A failed edit leaves the property as it was.
    bool changed = false;
    try {
        const ColumnNames before = m_Index->Columns();
        const std::any result = columns.Editor->EditValue(&m_Context, &m_Provider, std::any(ColumnNames(before)));
        if (ColumnNames names = ColumnNamesOf(result, "PropertyGrid")) {
            changed = before == nullptr ? !names->empty() : *names != *before;
            m_Index->SetColumns(std::move(names));
        }
    } catch (const std::exception& error) {
        qWarning("PropertyGrid: editing Columns failed: %s", error.what());
    }
    Refresh();
    if (changed) {
        emit ValueChanged(QString::fromLatin1(ColumnsProperty.data(), static_cast<qsizetype>(ColumnsProperty.size())));
    }
}

}  // namespace Orvane::ComponentModel::Design
