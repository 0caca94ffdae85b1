#pragma once

#include <orvane/authoring/gauthoring.h>

#include <QElapsedTimer>
#include <QProgressDialog>

namespace Studio {

// A progress dialog without a cancel button, fed by a load's progress
// callback. The load runs on the window's thread, as the library requires;
// each callback lets the event loop run (at most every 30 ms), so that the
// window repaints and stays responsive to the window system between calls.
class ProgressWindow {
public:
    ProgressWindow(QWidget* parent, const QString& title);

    Orvane::Data::GAuthoring::LoadProgress Callback();
    // Shows a step without a known fraction (a save) and lets it paint.
    void Busy(const QString& text);

    QProgressDialog& Dialog() { return m_Dialog; }

private:
    void Report(const QString& text, float fraction);

    QProgressDialog m_Dialog;
    QElapsedTimer m_SinceEvents;
};

}  // namespace Studio
