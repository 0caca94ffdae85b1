#pragma once

#include "studio/task_progress.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace Studio {

// The window that shows work under way: its step in words, a bar (a moving
// one while no fraction is known) and Cancel, which asks the work to stop
// and says so until it has. Escape and closing the window are Cancel too.
class ProgressWindow : public QDialog {
    Q_OBJECT

public:
    ProgressWindow(QWidget* parent, const QString& title);

    // Shows the work's state: its text and fraction, and Cancel enabled
    // only while a cancel still stops the work.
    void Show(const TaskProgress::State& state);

    QString Text() const;
    QPushButton& CancelButton() { return *m_Cancel; }

signals:
    void CancelRequested();

protected:
    void reject() override;

private:
    QLabel* m_Text;
    QProgressBar* m_Bar;
    QPushButton* m_Cancel;
};

}  // namespace Studio
