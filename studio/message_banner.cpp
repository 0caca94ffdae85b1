#include "studio/message_banner.h"

namespace Studio {

MessageBanner::MessageBanner(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("MessageBanner"));
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    setMargin(6);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    hide();
}

void MessageBanner::ShowError(const QString& text) {
    m_Error = true;
    setStyleSheet(QStringLiteral("background:#f8d7da; color:#58151c; border:1px solid #f1aeb5;"));
    setText(text);
    show();
}

void MessageBanner::ShowInfo(const QString& text) {
    m_Error = false;
    setStyleSheet(QStringLiteral("background:#d1e7dd; color:#0a3622; border:1px solid #a3cfbb;"));
    setText(text);
    show();
}

void MessageBanner::Clear() {
    m_Error = false;
    clear();
    hide();
}

}  // namespace Studio
