#pragma once

#include <sys/types.h>

namespace TestSupport {

// The process of the Firebird server that the tests run against (the one
// listening on the port of ORVANE_TEST_DB_HOST, 3050 when it names none), or
// -1 when no server is used or its process cannot be seen (reading other
// processes' descriptors needs the rights of the server's user or root).
pid_t ServerProcessId();

// True when the server listens on Firebird's default port, the one that the
// client library tries on the local machine when the embedded open of a
// path without a host fails.
bool ServerOnDefaultPort();

// Stops the process with SIGSTOP for the object's life (SIGCONT when it
// goes), so that a test that fails half-way still lets the server run on.
class StoppedProcess {
public:
    explicit StoppedProcess(pid_t in_Process);
    ~StoppedProcess();
    StoppedProcess(const StoppedProcess&) = delete;
    StoppedProcess& operator=(const StoppedProcess&) = delete;

    bool Stopped() const { return m_Stopped; }

private:
    pid_t m_Process;
    bool m_Stopped;
};

}  // namespace TestSupport
