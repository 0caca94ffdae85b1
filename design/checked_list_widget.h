// A list widget of entries with check boxes, the body of the column selector's drop-down.
#pragma once

// An internal header (not installed); ORVANE_DESIGN_EXPORT marks what the library's own
// tests and tool reach in a shared build.
#include <orvane/design/export.h>

#include <QListWidget>
#include <QPersistentModelIndex>
#include <QStringList>

namespace Orvane::ComponentModel::Design {

// A list of entries with check boxes, one selected entry at a time. A mouse
// click anywhere on an entry toggles its check box (not only a click on the
// box itself); the space key toggles the current entry.
class ORVANE_DESIGN_EXPORT CheckedListWidget : public QListWidget {
    Q_OBJECT

public:
    explicit CheckedListWidget(QWidget* parent = nullptr);

    // Appends an entry with the given check state.
    QListWidgetItem* AddEntry(const QString& text, bool checked);

    // Whether an entry's text equals `text` exactly (case-sensitive).
    bool ContainsEntry(const QString& text) const;

    // The texts of the checked entries, in list order.
    QStringList CheckedEntries() const;

    bool IsChecked(int row) const;

    // The position of the selected entry, or -1 when none is selected.
    int SelectedRow() const;

    // The inner width of the list (its viewport: without border and vertical
    // scroll bar), correct even before the widget has first been shown.
    int ClientWidth();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void NotePress(const QPoint& position);

    // The entry under the last left-button press and its check state then;
    // a persistent index, so that an entry removed meanwhile is not touched.
    QPersistentModelIndex m_PressedIndex;
    Qt::CheckState m_PressedState = Qt::Unchecked;
};

}  // namespace Orvane::ComponentModel::Design
