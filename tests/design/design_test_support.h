#pragma once

// Helpers shared by the design tests: column collections, the value the
// editor works on, and an editor service that scripts the drop-down.

#include "design/checked_list_widget.h"
#include "design/column_names.h"
#include <orvane/design/column_selector.h>
#include "design/column_selector_form.h"
#include <orvane/design/windows_forms_editor_service.h>
#include <orvane/platform/data_column_collection.h>

#include <QListWidgetItem>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace DesignTest {

using namespace Orvane::ComponentModel::Design;

inline Orvane::Platform::DataColumnCollection MakeColumns(std::initializer_list<Orvane::Platform::String> names) {
    Orvane::Platform::DataColumnCollection columns;
    for (const Orvane::Platform::String& name : names)
        columns.Add(Orvane::Platform::DataColumn(name));
    return columns;
}

inline ColumnNames MakeNames(std::vector<Orvane::Platform::String> names) {
    return std::make_shared<Orvane::Data::DataIndex::StringList>(std::move(names));
}

// Sets ColumnSelector::AvailableColumns for one test and clears it again.
class AvailableColumnsScope {
public:
    explicit AvailableColumnsScope(const Orvane::Platform::DataColumnCollection* columns) {
        ColumnSelector::SetAvailableColumns(columns);
    }
    ~AvailableColumnsScope() { ColumnSelector::SetAvailableColumns(nullptr); }
    AvailableColumnsScope(const AvailableColumnsScope&) = delete;
    AvailableColumnsScope& operator=(const AvailableColumnsScope&) = delete;
};

// One list entry as the user sees it.
struct Entry {
    QString text;
    bool checked;
    bool operator==(const Entry&) const = default;
};

inline std::vector<Entry> EntriesOf(const CheckedListWidget& list) {
    std::vector<Entry> entries;
    for (int row = 0; row < list.count(); ++row)
        entries.push_back({list.item(row)->text(), list.IsChecked(row)});
    return entries;
}

inline void PrintTo(const Entry& entry, std::ostream* out) {
    *out << entry.text.toStdString() << (entry.checked ? " [x]" : " [ ]");
}

// A left click on the text of a list entry (right of its check box).
inline void ClickEntry(CheckedListWidget& list, int row) {
    const QRect rect = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 4, rect.center().y()));
}

// A drop-down service that shows the control as a window of its own, runs
// a script on it as a user would, and returns. It records what it was shown.
class ScriptedEditorService final : public IWindowsFormsEditorService {
public:
    using Script = std::function<void(ColumnSelectorForm&)>;

    explicit ScriptedEditorService(Script script = {}) : m_Script(std::move(script)) {}

    void DropDownControl(QWidget* control) override {
        ++shownCount;
        shownWidth = control->width();
        auto* form = qobject_cast<ColumnSelectorForm*>(control);
        ASSERT_NE(form, nullptr) << "the drop-down shows a ColumnSelectorForm";
        shownEntries = EntriesOf(*form->ColumnList);
        control->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(control));
        if (m_Script)
            m_Script(*form);
        control->hide();
    }

    void CloseDropDown() override {}

    void SetScript(Script script) { m_Script = std::move(script); }

    int shownCount = 0;
    int shownWidth = 0;
    std::vector<Entry> shownEntries;

private:
    Script m_Script;
};

}  // namespace DesignTest
