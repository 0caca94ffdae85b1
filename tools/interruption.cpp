#include "tools/interruption.h"

#include "tools/tool_error.h"
#include "tools/user_stderr.h"

#include "authoring/gauthoring.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace OrvaneTool {

namespace {

std::atomic<int> g_Signal{0};

// The database that a signal cancels. The cancel request runs on a thread
// of its own, so that a request that blocks on a stalled server never keeps
// the watcher from taking a second signal.
std::mutex g_DatabaseMutex;
Orvane::Data::GAuthoring* g_Database = nullptr;

// The texts of a second signal's line, and the file it removes.
std::mutex g_TextMutex;
std::string g_What;
std::string g_Left;
std::string g_TemporaryFile;

sigset_t Signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

const char* NameOf(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

// A cancel request reaches the engine only while a statement runs; one that
// falls between two statements of a save (between two rows, say) is lost.
// So it is sent again while the database is still watched, that is until
// the command has learnt how the operation ended.
constexpr int kCancelRequests = 20;
constexpr auto kCancelInterval = std::chrono::milliseconds(100);

void CancelWatched() {
    for (int request = 0; request < kCancelRequests; ++request) {
        if (request > 0) {
            std::this_thread::sleep_for(kCancelInterval);
        }
        std::lock_guard lock(g_DatabaseMutex);
        if (g_Database == nullptr) {
            return;
        }
        g_Database->Cancel();
    }
}

[[noreturn]] void StopAtOnce(int signal) {
    std::lock_guard lock(g_TextMutex);
    if (!g_TemporaryFile.empty()) {
        ::unlink(g_TemporaryFile.c_str());
    }
    const std::string line = fmt::format("orvane: stopped at once by a second {}{}{}{}\n", NameOf(signal),
                                         g_What.empty() ? "" : " while ", g_What, g_Left);
    [[maybe_unused]] const ssize_t written = ::write(UserStderr::Descriptor(), line.data(), line.size());
    ::_exit(128 + signal);
}

void WatchSignals() {
    const sigset_t set = Signals();
    for (;;) {
        int signal = 0;
        if (::sigwait(&set, &signal) != 0) {
            continue;
        }
        int expected = 0;
        if (!g_Signal.compare_exchange_strong(expected, signal)) {
            StopAtOnce(signal);
        }
        std::thread(CancelWatched).detach();
    }
}

}  // namespace

void Interruption::Start() {
    const sigset_t set = Signals();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // The watcher lives until the process ends; it touches nothing that
    // static destruction removes (the mutexes and strings stay valid while
    // the exit handlers run, and no database is watched by then).
    std::thread(WatchSignals).detach();
}

bool Interruption::Requested() { return g_Signal.load() != 0; }

int Interruption::ExitStatus() { return 128 + g_Signal.load(); }

std::string Interruption::SignalName() { return Requested() ? NameOf(g_Signal.load()) : ""; }

void Interruption::ThrowIfRequested(std::string_view left) {
    if (Requested()) {
        throw ToolError(fmt::format("cancelled by {}{}", SignalName(), left), ExitStatus());
    }
}

void Interruption::Watch(Orvane::Data::GAuthoring* database) {
    std::lock_guard lock(g_DatabaseMutex);
    g_Database = database;
}

void Interruption::Unwatch(Orvane::Data::GAuthoring* database) {
    std::lock_guard lock(g_DatabaseMutex);
    if (g_Database == database) {
        g_Database = nullptr;
    }
}

Interruption::Activity::Activity(std::string what, std::string left) {
    std::lock_guard lock(g_TextMutex);
    m_PreviousWhat = std::exchange(g_What, std::move(what));
    m_PreviousLeft = std::exchange(g_Left, std::move(left));
}

Interruption::Activity::~Activity() {
    std::lock_guard lock(g_TextMutex);
    g_What = std::move(m_PreviousWhat);
    g_Left = std::move(m_PreviousLeft);
}

void Interruption::SetTemporaryFile(const std::string& path) {
    std::lock_guard lock(g_TextMutex);
    g_TemporaryFile = path;
}

}  // namespace OrvaneTool
