#include "studio/progress_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Studio {

ProgressWindow::ProgressWindow(QWidget* parent, const QString& title)
    : QDialog(parent), m_Text(new QLabel(this)), m_Bar(new QProgressBar(this)), m_Cancel(new QPushButton(this)) {
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    m_Text->setObjectName(QStringLiteral("ProgressText"));
    m_Text->setMinimumWidth(360);
    m_Text->setWordWrap(true);
    m_Bar->setObjectName(QStringLiteral("ProgressBar"));
    m_Bar->setRange(0, 1000);
    m_Bar->setTextVisible(false);
    m_Cancel->setObjectName(QStringLiteral("CancelButton"));
    m_Cancel->setText(QStringLiteral("Cancel"));
    connect(m_Cancel, &QPushButton::clicked, this, &ProgressWindow::reject);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_Cancel, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Text);
    layout->addWidget(m_Bar);
    layout->addWidget(buttons);
}

void ProgressWindow::Show(const TaskProgress::State& state) {
    QString text = state.text;
    if (state.cancelRequests > 0)
        text = QStringLiteral("Cancelling: %1").arg(text);
    else if (!state.cancellable)
        text += QStringLiteral(" This step cannot be cancelled.");
    if (m_Text->text() != text)
        m_Text->setText(text);
    if (state.fraction < 0) {
        m_Bar->setRange(0, 0);
    } else {
        m_Bar->setRange(0, 1000);
        m_Bar->setValue(std::clamp(static_cast<int>(state.fraction * 1000.0), 0, 1000));
    }
    m_Cancel->setEnabled(state.cancellable);
}

QString ProgressWindow::Text() const { return m_Text->text(); }

void ProgressWindow::reject() {
    // The window stays until the work has stopped.
    if (m_Cancel->isEnabled())
        emit CancelRequested();
}

}  // namespace Studio
