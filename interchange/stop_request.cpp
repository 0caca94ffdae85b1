// The request to stop, shared by the signal watcher that records it and the
// work that checks it.
#include "interchange/stop_request.h"

#include "interchange/interchange_error.h"

#include <fmt/format.h>

#include <atomic>
#include <csignal>
#include <mutex>

namespace Orvane::Interchange {

namespace {

std::atomic<int> g_Signal{0};

// The temporary file is read by a thread that stops the process while it
// runs its exit handlers, so its state is never destroyed.
struct TemporaryFileState {
    std::mutex mutex;
    std::string path;
};

TemporaryFileState& Temporary() {
    static TemporaryFileState* const state = new TemporaryFileState;
    return *state;
}

}  // namespace

bool StopRequest::Record(int signal) {
    int expected = 0;
    return g_Signal.compare_exchange_strong(expected, signal);
}

bool StopRequest::Requested() { return g_Signal.load() != 0; }

int StopRequest::ExitStatus() { return 128 + g_Signal.load(); }

std::string StopRequest::SignalName() {
    const int signal = g_Signal.load();
    if (signal == 0) {
        return "";
    }
    return signal == SIGINT ? "SIGINT" : "SIGTERM";
}

void StopRequest::ThrowIfRequested(std::string_view left) {
    if (Requested()) {
        throw InterchangeError(fmt::format("cancelled by {}{}", SignalName(), left), ExitStatus());
    }
}

void StopRequest::SetTemporaryFile(const std::string& path) {
    TemporaryFileState& state = Temporary();
    std::lock_guard lock(state.mutex);
    state.path = path;
}

std::string StopRequest::TemporaryFile() {
    TemporaryFileState& state = Temporary();
    std::lock_guard lock(state.mutex);
    return state.path;
}

}  // namespace Orvane::Interchange
