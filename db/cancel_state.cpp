// The lock-guarded attachment handle and operation state through which another thread cancels a session's work.
#include "db/cancel_state.h"

namespace Orvane::DB {

void GCancelState::Attached(isc_db_handle in_Handle) {
    const std::lock_guard lock(m_Mutex);
    m_Handle = in_Handle;
}

void GCancelState::Detached() {
    const std::lock_guard lock(m_Mutex);
    m_Handle = 0;
}

void GCancelState::Begin() {
    const std::lock_guard lock(m_Mutex);
    if (m_Depth++ == 0) {
        m_Raised = false;
        m_Aborted = false;
    }
}

bool GCancelState::End() {
    const std::lock_guard lock(m_Mutex);
    return --m_Depth == 0 && m_Aborted;
}

bool GCancelState::Cancel() noexcept {
    try {
        const std::lock_guard lock(m_Mutex);
        if (m_Depth == 0 || m_Handle == 0) {
            return false;
        }
        ISC_STATUS_ARRAY status{};
        isc_db_handle handle = m_Handle;
        // A raise ends a statement that the server is running, but it is a
        // message to the server: one that does not answer never reads it.
        // The abort closes the connection on this side, which ends any wait.
        const ISC_USHORT option = m_Raised ? fb_cancel_abort : fb_cancel_raise;
        if (fb_cancel_operation(status, &handle, option) != 0) {
            return false;
        }
        m_Raised = true;
        m_Aborted = m_Aborted || option == fb_cancel_abort;
        return true;
    } catch (...) {
        // Only the lock can throw; a request that cannot be made is refused.
        return false;
    }
}

}  // namespace Orvane::DB
