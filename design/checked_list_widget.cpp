// The checked list widget: entries with check boxes, toggled by a click anywhere on an entry or by the space key.
#include "design/checked_list_widget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QResizeEvent>

#include <utility>

namespace Orvane::ComponentModel::Design {

CheckedListWidget::CheckedListWidget(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QListWidgetItem* CheckedListWidget::AddEntry(const QString& text, bool checked) {
    // Made complete before it joins the list, so that adding an entry
    // reports no change of an entry (itemChanged).
    auto* item = new QListWidgetItem(text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    addItem(item);
    return item;
}

bool CheckedListWidget::ContainsEntry(const QString& text) const {
    for (int row = 0; row < count(); ++row) {
        if (item(row)->text() == text) {
            return true;
        }
    }
    return false;
}

QStringList CheckedListWidget::CheckedEntries() const {
    QStringList checked;
    for (int row = 0; row < count(); ++row) {
        if (item(row)->checkState() == Qt::Checked) {
            checked.append(item(row)->text());
        }
    }
    return checked;
}

bool CheckedListWidget::IsChecked(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry != nullptr && entry->checkState() == Qt::Checked;
}

int CheckedListWidget::SelectedRow() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

int CheckedListWidget::ClientWidth() {
    // A hidden widget receives its resize event only when it is shown, and
    // only then places its viewport and scroll bars. Handling one now, after
    // the style and the entries are in place, gives the width it will have.
    ensurePolished();
    QResizeEvent resize(size(), size());
    QCoreApplication::sendEvent(this, &resize);
    doItemsLayout();
    updateGeometries();
    return viewport()->width();
}

void CheckedListWidget::NotePress(const QPoint& position) {
    m_PressedIndex = indexAt(position);
    if (const QListWidgetItem* pressed = itemFromIndex(m_PressedIndex)) {
        m_PressedState = pressed->checkState();
    }
}

void CheckedListWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        NotePress(event->position().toPoint());
    }
    QListWidget::mousePressEvent(event);
}

void CheckedListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second click of a double click toggles again, like any other click.
    if (event->button() == Qt::LeftButton) {
        NotePress(event->position().toPoint());
    }
    QListWidget::mouseDoubleClickEvent(event);
}

void CheckedListWidget::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPersistentModelIndex pressedIndex = std::exchange(m_PressedIndex, QPersistentModelIndex());
    QListWidgetItem* pressed = itemFromIndex(pressedIndex);
    if (pressed == nullptr || pressedIndex != indexAt(event->position().toPoint())) {
        return;
    }
    // A release on the check box itself has already toggled it in the base
    // class; a release anywhere else on the entry toggles it here.
    if (pressed->checkState() == m_PressedState) {
        pressed->setCheckState(m_PressedState == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

}  // namespace Orvane::ComponentModel::Design
