#pragma once

#include <stdexcept>
#include <string>

namespace Orvane::Interchange {

// A failure that the tool reports as one line on standard error. The message
// is complete in itself (it names the file, line, row or column concerned);
// the exit status separates usage errors from failures of the work itself.
class InterchangeError : public std::runtime_error {
public:
    static constexpr int kFailure = 1;
    static constexpr int kUsage = 2;

    explicit InterchangeError(const std::string& message, int exitCode = kFailure)
        : std::runtime_error(message), m_ExitCode(exitCode) {}

    int ExitCode() const { return m_ExitCode; }

private:
    int m_ExitCode;
};

}  // namespace Orvane::Interchange
