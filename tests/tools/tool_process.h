#pragma once

#include <string>
#include <vector>

namespace ToolTests {

// What one run of the orvane binary left: exit status and both outputs.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built orvane binary with `args` in the current working directory,
// standard input empty. Standard error is a pipe, or a terminal (a pseudo
// terminal) when `stderrOnTerminal` is set.
ToolRun RunOrvane(const std::vector<std::string>& args, bool stderrOnTerminal = false);

}  // namespace ToolTests
