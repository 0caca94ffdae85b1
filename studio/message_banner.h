#pragma once

#include <QFrame>

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QTimer;
class QToolButton;

namespace Studio {

// A strip at the top of the window that says what went wrong, or what an
// operation did; hidden while it has nothing to say. Its × button dismisses
// it; a report of what went well fades away by itself after a while, a
// failure stays until dismissed or replaced.
class MessageBanner : public QFrame {
    Q_OBJECT

public:
    explicit MessageBanner(QWidget* parent = nullptr);

    void ShowError(const QString& text);
    void ShowInfo(const QString& text);
    void Clear();
    bool IsError() const { return m_Error; }
    QString text() const;

    // How long a report of what went well stays before it fades, in ms.
    static void SetInfoDuration(int milliseconds);

private:
    void Show(const QString& text, bool error);

    QLabel* m_Text;
    QToolButton* m_Dismiss;
    QTimer* m_Linger;
    QGraphicsOpacityEffect* m_Opacity;
    QPropertyAnimation* m_Fade;
    bool m_Error = false;
};

}  // namespace Studio
