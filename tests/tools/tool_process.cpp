#include "tool_process.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace ToolTests {

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string(what) + " failed");
    }
}

}  // namespace

ToolRun RunOrvane(const std::vector<std::string>& args, bool stderrOnTerminal) {
    int outPipe[2];
    int errFds[2];  // read end, write end
    Check(::pipe(outPipe) == 0, "pipe");
    if (stderrOnTerminal) {
        Check(::openpty(&errFds[0], &errFds[1], nullptr, nullptr, nullptr) == 0, "openpty");
    } else {
        Check(::pipe(errFds) == 0, "pipe");
    }
    const pid_t child = ::fork();
    Check(child >= 0, "fork");
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_RDONLY);
        ::dup2(devNull, 0);
        ::dup2(outPipe[1], 1);
        ::dup2(errFds[1], 2);
        ::close(outPipe[0]);
        ::close(errFds[0]);
        std::vector<char*> argv{const_cast<char*>(ORVANE_TOOL_PATH)};
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(ORVANE_TOOL_PATH, argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errFds[1]);
    ToolRun run;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errFds[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            Check(errno == EINTR, "poll");
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[65536];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // End of file, or EIO from a terminal whose other side closed.
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    Check(::waitpid(child, &status, 0) == child, "waitpid");
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace ToolTests
