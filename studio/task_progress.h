#pragma once

#include <QString>

#include <functional>
#include <mutex>
#include <stdexcept>

namespace Studio {

// Raised inside work that the user cancelled, at its next step.
class OperationCancelled : public std::runtime_error {
public:
    OperationCancelled() : std::runtime_error("cancelled") {}
};

// What work off the window's thread tells the window (a text, a fraction,
// whether Cancel still stops it), and how the window asks it to stop. Every
// member may be called from either thread.
class TaskProgress {
public:
    struct State {
        QString text;
        double fraction = -1.0;  // negative: no fraction known
        bool cancellable = true;
        int cancelRequests = 0;
    };

    // in_Cancel asks the library to stop what it runs now (GAuthoring::Cancel);
    // it is called while the progress is locked, so that it never reaches work
    // that has said it can no longer be cancelled.
    explicit TaskProgress(std::function<void()> in_Cancel = {}) : m_Cancel(std::move(in_Cancel)) {}

    // The work reports its step; OperationCancelled when the user cancelled.
    void Report(const QString& text, double fraction);
    // The work says whether a cancel still stops it (false: the step under
    // way finishes on its own). A cancel asked for before stays asked for.
    void SetCancellable(bool cancellable);
    void ThrowIfCancelled() const;
    bool CancelRequested() const;

    // The window asks the work to stop; false when it can no longer be
    // stopped. Each request after the first is passed on too (the library
    // then closes the connection of a server that does not answer).
    bool RequestCancel();

    State Snapshot() const;

private:
    mutable std::mutex m_Mutex;
    State m_State;
    std::function<void()> m_Cancel;
};

}  // namespace Studio
