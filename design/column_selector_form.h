// The column selector's drop-down: a checked list of column names with up and down buttons.
#pragma once

// An internal header (not installed); ORVANE_DESIGN_EXPORT marks what the library's own
// tests and tool reach in a shared build.
#include <orvane/design/export.h>

#include "design/checked_list_widget.h"

#include <QMargins>
#include <QPushButton>
#include <QWidget>

#include <vector>

namespace Orvane::ComponentModel::Design {

// The drop-down content of the column selector: a checked list of column
// names and two buttons that move the selected entry up and down.
class ORVANE_DESIGN_EXPORT ColumnSelectorForm : public QWidget {
    Q_OBJECT

public:
    explicit ColumnSelectorForm(QWidget* parent = nullptr);

    // Owned by this widget as its children. Public so that the editor can fill
    // the list and read it back.
    QPushButton* BtnReorderDown = nullptr;
    QPushButton* BtnReorderUp = nullptr;
    CheckedListWidget* ColumnList = nullptr;

signals:
    // The choice changed: an entry was ticked or unticked, or moved.
    void ColumnsChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitializeComponent();
    void ColumnList_SelectedIndexChanged();
    void BtnReorderUp_Click();
    void BtnReorderDown_Click();
    void MoveItem(int dir);

    // A child that keeps its distance to the given edges of this widget when
    // the widget is resized.
    struct Anchor {
        QWidget* control;
        Qt::Edges edges;
        QMargins distances;
    };
    void AnchorChild(QWidget* control, Qt::Edges edges);
    void ApplyAnchors();

    std::vector<Anchor> m_Anchors;
};

}  // namespace Orvane::ComponentModel::Design
