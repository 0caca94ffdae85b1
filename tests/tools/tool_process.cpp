#include "tool_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ToolTests {

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string(what) + " failed");
    }
}

// The environment of the test with the state folder and the options'
// changes applied.
std::vector<std::string> Environment(const std::vector<std::string>& options) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        result.emplace_back(*entry);
    }
    std::vector<std::string> changes{"XDG_STATE_HOME=" + ToolStateHome()};
    changes.insert(changes.end(), options.begin(), options.end());
    for (const std::string& change : changes) {
        const std::string name = change.substr(0, change.find('='));
        std::erase_if(result,
                      [&](const std::string& entry) { return entry.compare(0, name.size() + 1, name + "=") == 0; });
        if (change.find('=') != std::string::npos) {
            result.push_back(change);
        }
    }
    return result;
}

// A temporary folder that is removed when the process ends.
class ProcessFolder {
public:
    ProcessFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvane-tool-state-XXXXXX").string();
        Check(::mkdtemp(pattern.data()) != nullptr, "mkdtemp");
        m_Path = pattern;
    }
    ~ProcessFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    ProcessFolder(const ProcessFolder&) = delete;
    ProcessFolder& operator=(const ProcessFolder&) = delete;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

}  // namespace

const std::string& ToolStateHome() {
    static const ProcessFolder folder;
    return folder.Path();
}

std::string ToolLogFile() { return ToolStateHome() + "/orvane/database_fb.log"; }

ToolProcess::ToolProcess(const std::vector<std::string>& args, const ToolOptions& options) {
    int outPipe[2];
    int errFds[2];  // read end, write end
    Check(::pipe2(outPipe, O_CLOEXEC) == 0, "pipe");
    if (options.stderrOnTerminal) {
        Check(::openpty(&errFds[0], &errFds[1], nullptr, nullptr, nullptr) == 0, "openpty");
        ::fcntl(errFds[0], F_SETFD, FD_CLOEXEC);
        ::fcntl(errFds[1], F_SETFD, FD_CLOEXEC);
    } else {
        Check(::pipe2(errFds, O_CLOEXEC) == 0, "pipe");
    }
    // Everything the child needs is made before the fork: only
    // async-signal-safe calls may follow it in a threaded process.
    std::vector<char*> argv{const_cast<char*>(ORVANE_TOOL_PATH)};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const std::vector<std::string> environment = Environment(options.environment);
    std::vector<char*> envp;
    for (const std::string& entry : environment) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    const int devNull =
        ::open(options.stdinPath.empty() ? "/dev/null" : options.stdinPath.c_str(), O_RDONLY | O_CLOEXEC);
    const int stdoutFile =
        options.stdoutPath.empty() ? -1 : ::open(options.stdoutPath.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    Check(devNull >= 0 && (options.stdoutPath.empty() || stdoutFile >= 0), "open");

    m_Child = ::fork();
    Check(m_Child >= 0, "fork");
    if (m_Child == 0) {
        ::dup2(devNull, 0);
        ::dup2(stdoutFile >= 0 ? stdoutFile : outPipe[1], 1);
        ::dup2(errFds[1], 2);
        ::execve(ORVANE_TOOL_PATH, argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(devNull);
    if (stdoutFile >= 0) {
        ::close(stdoutFile);
    }
    ::close(outPipe[1]);
    ::close(errFds[1]);
    m_Fds[0] = outPipe[0];
    m_Fds[1] = errFds[0];
}

ToolProcess::~ToolProcess() {
    if (!m_Exited && m_Child > 0) {
        ::kill(m_Child, SIGKILL);
        Finish();
    }
    for (int fd : m_Fds) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

bool ToolProcess::ReadOnce(int timeoutMs) {
    pollfd fds[2] = {{m_Fds[0], POLLIN, 0}, {m_Fds[1], POLLIN, 0}};
    if (m_Fds[0] < 0 && m_Fds[1] < 0) {
        return false;
    }
    const int ready = ::poll(fds, 2, timeoutMs);
    if (ready < 0) {
        Check(errno == EINTR, "poll");
        return true;
    }
    std::string* sinks[2] = {&m_Run.out, &m_Run.err};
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
            ::close(m_Fds[i]);
            m_Fds[i] = -1;
        }
    }
    return true;
}

bool ToolProcess::WaitForError(const std::string& text, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (m_Run.err.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !ReadOnce(static_cast<int>(left.count()))) {
            return false;
        }
    }
    return true;
}

bool ToolProcess::Running() {
    if (m_Exited) {
        return false;
    }
    int status = 0;
    const pid_t done = ::waitpid(m_Child, &status, WNOHANG);
    if (done == m_Child) {
        m_Exited = true;
        m_Run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return !m_Exited;
}

void ToolProcess::Signal(int signal) {
    if (Running()) {
        ::kill(m_Child, signal);
    }
}

ToolRun ToolProcess::Finish() {
    while (ReadOnce(-1)) {
    }
    if (!m_Exited) {
        int status = 0;
        Check(::waitpid(m_Child, &status, 0) == m_Child, "waitpid");
        m_Exited = true;
        m_Run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return m_Run;
}

ToolRun RunOrvane(const std::vector<std::string>& args, const ToolOptions& options) {
    return ToolProcess(args, options).Finish();
}

ToolRun RunOrvane(const std::vector<std::string>& args, bool stderrOnTerminal) {
    ToolOptions options;
    options.stderrOnTerminal = stderrOnTerminal;
    return RunOrvane(args, options);
}

}  // namespace ToolTests
