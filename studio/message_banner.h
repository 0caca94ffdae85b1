#pragma once

#include <QLabel>

namespace Studio {

// A strip at the top of the window that says what went wrong, or what an
// operation did; hidden while it has nothing to say.
class MessageBanner : public QLabel {
    Q_OBJECT

public:
    explicit MessageBanner(QWidget* parent = nullptr);

    void ShowError(const QString& text);
    void ShowInfo(const QString& text);
    void Clear();
    bool IsError() const { return m_Error; }

private:
    bool m_Error = false;
};

}  // namespace Studio
