// The drop-down editor of an index's column list: fills the checked list from the host table and writes the choice
// back.
#include <orvane/design/column_selector.h>

#include "design/column_names.h"
#include "design/column_selector_form.h"
#include <orvane/design/windows_forms_editor_service.h>
#include <orvane/platform/data_column_collection.h>

#include <QFontMetrics>
#include <QPointer>
#include <QString>

#include <memory>

namespace Orvane::ComponentModel::Design {

std::any ColumnSelector::EditValue(ITypeDescriptorContext* context, IServiceProvider* provider, const std::any& value) {
    const Platform::DataColumnCollection* columns = m_AvailableColumns;
    if (columns == nullptr) {
        return value;
    }
    if (context == nullptr || !context->Instance().has_value() || provider == nullptr) {
        return value;
    }
    IWindowsFormsEditorService* service = GetService<IWindowsFormsEditorService>(*provider);
    if (service == nullptr) {
        return value;
    }
    const ColumnNames current = ColumnNamesOf(value, "ColumnSelector");

    auto form = std::make_unique<ColumnSelectorForm>();
    CheckedListWidget& list = *form->ColumnList;

    // The index's own columns first, ticked and in key order; names that are
    // no column of the table are left out.
    if (current) {
        for (const Platform::String& name : *current) {
            if (columns->Contains(name)) {
                list.AddEntry(QString::fromStdU16String(name), true);
            }
        }
    }
    // Then the table's other columns, unticked and in table order. Only these
    // are measured: the longest of them (the first one on equal length).
    Platform::String longest;
    for (int i = 0; i < columns->Count(); ++i) {
        const Platform::String& name = (*columns)[i].ColumnName();
        const QString text = QString::fromStdU16String(name);
        if (list.ContainsEntry(text)) {
            continue;
        }
        list.AddEntry(text, false);
        if (name.size() > longest.size()) {
            longest = name;
        }
    }

    // Widen the drop-down so that the longest name fits the list's inner
    // width with 4 pixels to spare; it never gets narrower.
    const int clientWidth = list.ClientWidth();
    const int w = QFontMetrics(list.font()).horizontalAdvance(QString::fromStdU16String(longest));
    const int needed = form->width() + w + 4 - clientWidth;
    if (form->width() < needed) {
        form->resize(needed, form->height());
    }

    QPointer<ColumnSelectorForm> shown(form.get());
    service->DropDownControl(form.get());
    if (!shown) {
        // The service destroyed the control: no choice can be read back, so
        // the property keeps its value.
        (void)form.release();
        return value;
    }

    auto result = std::make_shared<Data::DataIndex::StringList>();
    for (const QString& name : list.CheckedEntries()) {
        result->push_back(name.toStdU16String());
    }
    return ColumnNames(std::move(result));
}

UITypeEditorEditStyle ColumnSelector::GetEditStyle(ITypeDescriptorContext* context) {
    (void)context;
    return UITypeEditorEditStyle::DropDown;
}

bool ColumnSelector::GetPaintValueSupported(ITypeDescriptorContext* context) {
    (void)context;
    return false;
}

}  // namespace Orvane::ComponentModel::Design
