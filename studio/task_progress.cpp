#include "studio/task_progress.h"

namespace Studio {

void TaskProgress::Report(const QString& text, double fraction) {
    {
        const std::lock_guard lock(m_Mutex);
        m_State.text = text;
        m_State.fraction = fraction;
    }
    ThrowIfCancelled();
}

void TaskProgress::SetCancellable(bool cancellable) {
    const std::lock_guard lock(m_Mutex);
    m_State.cancellable = cancellable;
}

void TaskProgress::ThrowIfCancelled() const {
    if (CancelRequested())
        throw OperationCancelled();
}

bool TaskProgress::CancelRequested() const {
    const std::lock_guard lock(m_Mutex);
    return m_State.cancelRequests > 0;
}

bool TaskProgress::RequestCancel() {
    const std::lock_guard lock(m_Mutex);
    if (!m_State.cancellable)
        return false;
    ++m_State.cancelRequests;
    if (m_Cancel)
        m_Cancel();
    return true;
}

TaskProgress::State TaskProgress::Snapshot() const {
    const std::lock_guard lock(m_Mutex);
    return m_State;
}

}  // namespace Studio
