#include "studio/message_banner.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>
#include <QToolButton>

namespace Studio {

namespace {

int g_InfoDuration = 8000;

}  // namespace

void MessageBanner::SetInfoDuration(int milliseconds) { g_InfoDuration = milliseconds; }

MessageBanner::MessageBanner(QWidget* parent)
    : QFrame(parent),
      m_Text(new QLabel(this)),
      m_Dismiss(new QToolButton(this)),
      m_Linger(new QTimer(this)),
      m_Opacity(new QGraphicsOpacityEffect(this)),
      m_Fade(new QPropertyAnimation(m_Opacity, "opacity", this)) {
    setObjectName(QStringLiteral("MessageBanner"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_Text->setObjectName(QStringLiteral("MessageText"));
    m_Text->setWordWrap(true);
    m_Text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_Dismiss->setObjectName(QStringLiteral("DismissMessage"));
    m_Dismiss->setText(QStringLiteral("×"));
    m_Dismiss->setToolTip(QStringLiteral("Dismiss"));
    m_Dismiss->setAutoRaise(true);
    connect(m_Dismiss, &QToolButton::clicked, this, &MessageBanner::Clear);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->addWidget(m_Text, 1);
    layout->addWidget(m_Dismiss, 0, Qt::AlignTop);

    m_Opacity->setOpacity(1.0);
    setGraphicsEffect(m_Opacity);
    m_Linger->setSingleShot(true);
    connect(m_Linger, &QTimer::timeout, m_Fade, [this] { m_Fade->start(); });
    m_Fade->setDuration(600);
    m_Fade->setStartValue(1.0);
    m_Fade->setEndValue(0.0);
    connect(m_Fade, &QPropertyAnimation::finished, this, &MessageBanner::Clear);
    hide();
}

QString MessageBanner::text() const { return m_Text->text(); }

void MessageBanner::Show(const QString& text, bool error) {
    m_Linger->stop();
    m_Fade->stop();
    m_Opacity->setOpacity(1.0);
    m_Error = error;
    setStyleSheet(error ? QStringLiteral("#MessageBanner { background:#f8d7da; border:1px solid #f1aeb5; }"
                                         "#MessageText { color:#58151c; }")
                        : QStringLiteral("#MessageBanner { background:#d1e7dd; border:1px solid #a3cfbb; }"
                                         "#MessageText { color:#0a3622; }"));
    m_Text->setText(text);
    show();
    if (!error)
        m_Linger->start(g_InfoDuration);
}

void MessageBanner::ShowError(const QString& text) { Show(text, true); }

void MessageBanner::ShowInfo(const QString& text) { Show(text, false); }

void MessageBanner::Clear() {
    m_Linger->stop();
    m_Fade->stop();
    m_Error = false;
    m_Text->clear();
    hide();
}

}  // namespace Studio
