#pragma once

#include "studio/task_progress.h"

#include <functional>

class QWidget;

namespace Studio {

// Runs work off the window's thread while the window's event loop goes on
// (it repaints, scrolls, answers the window system): a progress window
// appears once the work takes longer than a moment, user input to every
// other window is held back until the work ends, and the progress window's
// Cancel asks the work to stop (TaskProgress). The work must not touch the
// widgets; what it reads of the window's data the window leaves alone,
// since no input reaches it meanwhile.
class BackgroundTask {
public:
    // Returns when the work has ended; an exception of the work is raised
    // again here, on the window's thread.
    static void Run(QWidget* parent, const QString& title, TaskProgress& progress, const std::function<void()>& work);

    // True while work runs: the window starts no other.
    static bool Running();

    // How long work runs before its progress window appears, in ms.
    static void SetShowDelay(int milliseconds);
    // How long after a first Cancel the window offers to close the
    // connection of a server that does not answer, in ms.
    static void SetDisconnectDelay(int milliseconds);
};

}  // namespace Studio
