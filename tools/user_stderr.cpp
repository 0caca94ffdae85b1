#include "tools/user_stderr.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace OrvaneTool {

namespace {
int g_Descriptor = STDERR_FILENO;
}

void UserStderr::Divert() {
    std::fflush(stderr);
    const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved < 0 || null < 0 || ::dup2(null, STDERR_FILENO) < 0) {
        if (saved >= 0) {
            ::close(saved);
        }
        if (null >= 0) {
            ::close(null);
        }
        return;
    }
    ::close(null);
    g_Descriptor = saved;
}

int UserStderr::Descriptor() { return g_Descriptor; }

}  // namespace OrvaneTool
