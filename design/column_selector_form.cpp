// The column selector's drop-down content: the checked list and the buttons that move an entry up and down.
#include "design/column_selector_form.h"

#include <orvane/drawing/inline_bitmaps.h>

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QResizeEvent>

#include <algorithm>

namespace Orvane::ComponentModel::Design {

namespace {

void SetGlyph(QPushButton* button, Drawing::InlineBitmaps::Bitmaps glyph) {
    const QImage image = Drawing::InlineBitmaps::InlineBitmap(glyph);
    button->setIcon(QIcon(QPixmap::fromImage(image)));
    button->setIconSize(image.size());
}

}  // namespace

ColumnSelectorForm::ColumnSelectorForm(QWidget* parent) : QWidget(parent) {
    InitializeComponent();
    SetGlyph(BtnReorderDown, Drawing::InlineBitmaps::Bitmaps::DownArrow);
    SetGlyph(BtnReorderUp, Drawing::InlineBitmaps::Bitmaps::UpArrow);
}

void ColumnSelectorForm::InitializeComponent() {
    // Created in this order, the children also stack in it.
    BtnReorderDown = new QPushButton(this);
    BtnReorderUp = new QPushButton(this);
    ColumnList = new CheckedListWidget(this);

    const QFont buttonFont(QStringLiteral("Arial"), 9, QFont::Normal);

    ColumnList->setObjectName(QStringLiteral("ColumnList"));
    ColumnList->setGeometry(0, 0, 176, 144);
    ColumnList->setFrameShape(QFrame::Box);
    ColumnList->setFrameShadow(QFrame::Plain);
    ColumnList->setLineWidth(1);
    connect(ColumnList, &QListWidget::itemSelectionChanged, this, [this] { ColumnList_SelectedIndexChanged(); });
    // Filling the list adds entries, which changes no choice; only a change
    // of an existing entry's check state does.
    connect(ColumnList, &QListWidget::itemChanged, this, [this] { emit ColumnsChanged(); });

    BtnReorderUp->setObjectName(QStringLiteral("BtnReorderUp"));
    BtnReorderUp->setGeometry(180, 4, 23, 26);
    BtnReorderUp->setEnabled(false);
    BtnReorderUp->setFont(buttonFont);
    connect(BtnReorderUp, &QPushButton::clicked, this, [this] { BtnReorderUp_Click(); });

    BtnReorderDown->setObjectName(QStringLiteral("BtnReorderDown"));
    BtnReorderDown->setGeometry(180, 36, 23, 27);
    BtnReorderDown->setEnabled(false);
    BtnReorderDown->setFont(buttonFont);
    connect(BtnReorderDown, &QPushButton::clicked, this, [this] { BtnReorderDown_Click(); });

    // Tab order: the list, then up, then down.
    setTabOrder(ColumnList, BtnReorderUp);
    setTabOrder(BtnReorderUp, BtnReorderDown);

    setObjectName(QStringLiteral("ColumnSelectorForm"));
    resize(208, 144);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // Focus given to the control (the drop-down does so) lands in the list.
    setFocusProxy(ColumnList);

    // The list grows with the control in both directions; the buttons stay at
    // the top, at their distance from the right edge.
    AnchorChild(ColumnList, Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge);
    AnchorChild(BtnReorderUp, Qt::TopEdge | Qt::RightEdge);
    AnchorChild(BtnReorderDown, Qt::TopEdge | Qt::RightEdge);
}

void ColumnSelectorForm::AnchorChild(QWidget* control, Qt::Edges edges) {
    const QRect geometry = control->geometry();
    const QMargins distances(geometry.left(), geometry.top(), width() - geometry.x() - geometry.width(),
                             height() - geometry.y() - geometry.height());
    m_Anchors.push_back({control, edges, distances});
}

void ColumnSelectorForm::ApplyAnchors() {
    for (const Anchor& anchor : m_Anchors) {
        QRect geometry = anchor.control->geometry();
        const QMargins& d = anchor.distances;
        if (anchor.edges.testFlag(Qt::RightEdge)) {
            if (anchor.edges.testFlag(Qt::LeftEdge)) {
                geometry.setWidth(std::max(0, width() - d.left() - d.right()));
            } else {
                geometry.moveLeft(width() - d.right() - geometry.width());
            }
        }
        if (anchor.edges.testFlag(Qt::BottomEdge)) {
            if (anchor.edges.testFlag(Qt::TopEdge)) {
                geometry.setHeight(std::max(0, height() - d.top() - d.bottom()));
            } else {
                geometry.moveTop(height() - d.bottom() - geometry.height());
            }
        }
        anchor.control->setGeometry(geometry);
    }
}

void ColumnSelectorForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyAnchors();
}

void ColumnSelectorForm::ColumnList_SelectedIndexChanged() {
    const int i = ColumnList->SelectedRow();
    const int n = ColumnList->count();
    // With nothing selected there is nothing to move.
    BtnReorderDown->setEnabled(i >= 0 && i < n - 1);
    BtnReorderUp->setEnabled(i > 0);
}

void ColumnSelectorForm::BtnReorderUp_Click() { MoveItem(-1); }

void ColumnSelectorForm::BtnReorderDown_Click() { MoveItem(1); }

void ColumnSelectorForm::MoveItem(int dir) {
    const int i = ColumnList->SelectedRow();
    const int target = i + dir;
    if (i < 0 || target < 0 || target >= ColumnList->count()) {
        return;
    }
    // The entry is taken out by its position, so that among entries of equal
    // text the selected one moves; it keeps its check state.
    QListWidgetItem* entry = ColumnList->takeItem(i);
    ColumnList->insertItem(target, entry);
    ColumnList->setCurrentRow(target);
    ColumnList_SelectedIndexChanged();
    emit ColumnsChanged();
}

}  // namespace Orvane::ComponentModel::Design
