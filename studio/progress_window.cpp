#include "studio/progress_window.h"

#include <QCoreApplication>

#include <algorithm>

namespace Studio {

ProgressWindow::ProgressWindow(QWidget* parent, const QString& title) : m_Dialog(parent) {
    m_Dialog.setObjectName(QStringLiteral("ProgressWindow"));
    m_Dialog.setWindowTitle(title);
    m_Dialog.setCancelButton(nullptr);
    m_Dialog.setWindowModality(Qt::WindowModal);
    m_Dialog.setMinimumDuration(0);
    m_Dialog.setRange(0, 1000);
    m_Dialog.setAutoClose(false);
    m_Dialog.setAutoReset(false);
}

Orvane::Data::GAuthoring::LoadProgress ProgressWindow::Callback() {
    return [this](const Orvane::Platform::String& text, float fraction) {
        Report(QString::fromStdU16String(text), fraction);
    };
}

void ProgressWindow::Report(const QString& text, float fraction) {
    const int value = std::clamp(static_cast<int>(fraction * 1000.0f), 0, 1000);
    const bool newText = text != m_Dialog.labelText();
    if (newText)
        m_Dialog.setLabelText(text);
    if (value != m_Dialog.value())
        m_Dialog.setValue(value);
    if (newText || !m_SinceEvents.isValid() || m_SinceEvents.elapsed() >= 30) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_SinceEvents.start();
    }
}

void ProgressWindow::Busy(const QString& text) {
    m_Dialog.setRange(0, 0);
    m_Dialog.setLabelText(text);
    m_Dialog.show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace Studio
