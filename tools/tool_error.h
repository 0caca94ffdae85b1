#pragma once

#include <stdexcept>
#include <string>

namespace OrvaneTool {

// A failure that the tool reports as one line on standard error. The message
// is complete in itself (it names the file, line, row or column concerned);
// the exit status separates usage errors from failures of the work itself.
class ToolError : public std::runtime_error {
public:
    static constexpr int kFailure = 1;
    static constexpr int kUsage = 2;

    explicit ToolError(const std::string& message, int exitCode = kFailure)
        : std::runtime_error(message), m_ExitCode(exitCode) {}

    int ExitCode() const { return m_ExitCode; }

private:
    int m_ExitCode;
};

}  // namespace OrvaneTool
