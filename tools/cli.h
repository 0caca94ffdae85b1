#pragma once

#include <ostream>

namespace OrvaneTool {

// Parses the command line, runs the command and returns the exit status:
// 0 on success, 1 when the command fails (its output could not be written,
// too), 2 for a command line that does not parse, 128 + the signal's number
// for a command cancelled by SIGINT or SIGTERM (Interruption). Every failure
// writes exactly one line to `err`; help goes to `out`.
int RunTool(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace OrvaneTool
