#pragma once

#include <string>
#include <string_view>

namespace Orvane::Interchange {

// The process-wide request to stop that a signal makes (the tool's
// Interruption watches for SIGINT and SIGTERM and records it here), and the
// file that stopping at once must remove. A program that takes no signals
// never records one, and every check then passes.
class StopRequest {
public:
    // Records the signal that asks to stop; false when one came before (a
    // second signal, which the caller answers by stopping at once).
    static bool Record(int signal);
    static bool Requested();
    // 128 plus the signal's number, as a shell reports a command ended by it.
    static int ExitStatus();
    // "SIGINT" or "SIGTERM"; empty before a signal came.
    static std::string SignalName();
    // An InterchangeError "cancelled by SIGINT" followed by `left` (what the
    // command leaves, "; nothing was changed"), when a signal came.
    static void ThrowIfRequested(std::string_view left = "");
    // A file that stopping at once removes (an export's temporary file);
    // empty for none.
    static void SetTemporaryFile(const std::string& path);
    static std::string TemporaryFile();
};

}  // namespace Orvane::Interchange
