// Shows an editor's control in a popup under a grid row and waits in a local event loop until it closes.
#include <orvane/design/drop_down_editor_service.h>

#include <orvane/platform/exceptions.h>

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

namespace Orvane::ComponentModel::Design {

namespace {

// Ends an event loop when the watched widget is hidden.
class HideWatcher final : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : m_Loop(loop) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            m_Loop.quit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& m_Loop;
};

// Where the popup's top-left corner goes: under the anchor's left edge, kept
// on the anchor's screen where it fits.
QPoint PopupPosition(const QWidget* anchor, QSize popupSize) {
    if (anchor == nullptr) {
        return QPoint(0, 0);
    }
    QPoint position = anchor->mapToGlobal(QPoint(0, anchor->height()));
    if (const QScreen* screen = anchor->screen()) {
        const QRect available = screen->availableGeometry();
        position.setX(std::max(available.left(), std::min(position.x(), available.right() + 1 - popupSize.width())));
        if (position.y() + popupSize.height() > available.bottom() + 1) {
            position.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - popupSize.height());
        }
    }
    return position;
}

}  // namespace

void DropDownEditorService::DropDownControl(QWidget* control) {
    if (control == nullptr) {
        throw Platform::ArgumentNullException("DropDownControl: no control to show");
    }
    if (m_Holder) {
        throw Platform::Exception("DropDownControl: a drop-down is already open");
    }

    QFrame holder(nullptr, Qt::Popup | Qt::FramelessWindowHint);
    holder.setObjectName(QStringLiteral("DropDownHolder"));
    holder.setFrameShape(QFrame::Box);
    holder.setFrameShadow(QFrame::Plain);
    holder.setLineWidth(1);
    m_Holder = &holder;

    QPointer<QWidget> shown(control);
    QWidget* const formerParent = control->parentWidget();
    const int border = holder.frameWidth();
    control->setParent(&holder);
    control->move(border, border);
    holder.resize(control->size() + QSize(2 * border, 2 * border));
    holder.move(PopupPosition(m_Anchor, holder.size()));

    QEventLoop loop;
    HideWatcher watcher(loop);
    holder.installEventFilter(&watcher);
    control->show();
    holder.show();
    control->setFocus(Qt::PopupFocusReason);
    if (holder.isVisible()) {
        loop.exec();
    }
    holder.removeEventFilter(&watcher);

    // Give the control back before the popup, its parent for now, goes away.
    if (shown) {
        shown->hide();
        shown->setParent(formerParent);
    }
    m_Holder = nullptr;
}

void DropDownEditorService::CloseDropDown() {
    if (m_Holder) {
        m_Holder->hide();
    }
}

}  // namespace Orvane::ComponentModel::Design
