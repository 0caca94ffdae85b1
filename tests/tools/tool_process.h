#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ToolTests {

// What one run of the orvane binary left: exit status and both outputs.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

struct ToolOptions {
    // Standard error on a terminal (a pseudo terminal) instead of a pipe.
    bool stderrOnTerminal = false;
    // Standard output into this file (such as "/dev/full") instead of a pipe.
    std::string stdoutPath;
    // Standard input from this file instead of /dev/null.
    std::string stdinPath;
    // "NAME=VALUE" sets a variable for the run, "NAME" removes it.
    std::vector<std::string> environment;
};

// A running orvane binary, started with `args` in the current working
// directory, standard input empty.
class ToolProcess {
public:
    ToolProcess(const std::vector<std::string>& args, const ToolOptions& options);
    ~ToolProcess();
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    // Reads the outputs until standard error holds `text`, the process has
    // closed both outputs, or `timeout` has passed; true when the text came.
    bool WaitForError(const std::string& text, std::chrono::milliseconds timeout);
    // True while the process has not ended.
    bool Running();
    void Signal(int signal);
    // Reads both outputs to their end and waits for the exit.
    ToolRun Finish();

private:
    bool ReadOnce(int timeoutMs);

    pid_t m_Child = -1;
    int m_Fds[2] = {-1, -1};
    ToolRun m_Run;
    bool m_Exited = false;
};

ToolRun RunOrvane(const std::vector<std::string>& args, const ToolOptions& options);

// The XDG_STATE_HOME of every run (unless the options set it): a temporary
// folder of this test process, removed when it ends, so that the tool's
// database log goes neither into the user's home nor into the working
// directory.
const std::string& ToolStateHome();
// The database log of the runs: ToolStateHome()/orvane/database_fb.log.
std::string ToolLogFile();
ToolRun RunOrvane(const std::vector<std::string>& args, bool stderrOnTerminal = false);

}  // namespace ToolTests
