// The part of a session another thread reaches to cancel it; one lock guards all of it.
#pragma once

#include <orvane/db/export.h>

#include <ibase.h>

#include <mutex>

namespace Orvane::DB {

// The part of a session that another thread may reach to cancel what the
// session is doing: the attachment it runs on, whether one of its operations
// is under way, and how far the cancel requests of that operation went. Every
// member takes the one lock, so a request never sees a handle that the
// owning thread is attaching or has released, and the owning thread's
// release waits for a request on its way to the client library.
class ORVANE_DB_EXPORT GCancelState {
public:
    // The owning thread, after an attach succeeded and after a detach.
    void Attached(isc_db_handle in_Handle);
    // The owning thread, after a detach: no handle to cancel on any more.
    void Detached();

    // The owning thread, around each public operation; nested operations
    // count as the outermost one. End tells whether the operation was
    // aborted, i.e. its connection is gone.
    void Begin();
    // Ends the operation; true when it was aborted (its connection is gone).
    bool End();

    // Any thread. The first request during an operation raises a cancel on
    // the server, the next ones abort the connection. False when no
    // operation is under way, none is attached, or the client library
    // refused the request.
    bool Cancel() noexcept;

private:
    std::mutex m_Mutex;
    isc_db_handle m_Handle = 0;
    int m_Depth = 0;
    bool m_Raised = false;
    bool m_Aborted = false;
};

}  // namespace Orvane::DB
