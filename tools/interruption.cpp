#include "tools/interruption.h"

#include "interchange/stop_request.h"
#include "tools/user_stderr.h"

#include <orvane/authoring/gauthoring.h>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace OrvaneTool {

using namespace Orvane::Interchange;

namespace {

// What the watcher shares with the command. It is never destroyed, so that a
// signal that comes while the process runs its exit handlers finds it whole.
struct Shared {
    // The database that a signal cancels.
    std::mutex databaseMutex;
    Orvane::Data::GAuthoring* database = nullptr;
    // The texts of a second signal's line.
    std::mutex textMutex;
    std::string what;
    std::string left;
};

Shared& State() {
    static Shared* const shared = new Shared;
    return *shared;
}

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
// So it is sent again, for two seconds or until the database is no longer
// watched. It runs on a thread of its own, so that a request that blocks on
// a stalled server never keeps the watcher from taking a second signal.
constexpr int kCancelRequests = 20;
constexpr auto kCancelInterval = std::chrono::milliseconds(100);

void CancelWatched() {
    Shared& shared = State();
    for (int request = 0; request < kCancelRequests; ++request) {
        if (request > 0) {
            std::this_thread::sleep_for(kCancelInterval);
        }
        std::lock_guard lock(shared.databaseMutex);
        if (shared.database == nullptr) {
            return;
        }
        shared.database->Cancel();
    }
}

[[noreturn]] void StopAtOnce(int signal) {
    Shared& shared = State();
    std::lock_guard lock(shared.textMutex);
    if (const std::string temporary = StopRequest::TemporaryFile(); !temporary.empty()) {
        ::unlink(temporary.c_str());
    }
    const std::string line = fmt::format("orvane: stopped at once by a second {}{}{}{}\n", NameOf(signal),
                                         shared.what.empty() ? "" : " while ", shared.what, shared.left);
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
        if (!StopRequest::Record(signal)) {
            StopAtOnce(signal);
        }
        std::thread(CancelWatched).detach();
    }
}

}  // namespace

void Interruption::Start() {
    const sigset_t set = Signals();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // The watcher lives until the process ends; what it touches is never
    // destroyed (State).
    State();
    std::thread(WatchSignals).detach();
}

void Interruption::Watch(Orvane::Data::GAuthoring* database) {
    Shared& shared = State();
    std::lock_guard lock(shared.databaseMutex);
    shared.database = database;
}

void Interruption::Unwatch(Orvane::Data::GAuthoring* database) {
    Shared& shared = State();
    std::lock_guard lock(shared.databaseMutex);
    if (shared.database == database) {
        shared.database = nullptr;
    }
}

Interruption::Activity::Activity(std::string what, std::string left) {
    Shared& shared = State();
    std::lock_guard lock(shared.textMutex);
    m_PreviousWhat = std::exchange(shared.what, std::move(what));
    m_PreviousLeft = std::exchange(shared.left, std::move(left));
}

Interruption::Activity::~Activity() {
    Shared& shared = State();
    std::lock_guard lock(shared.textMutex);
    shared.what = std::move(m_PreviousWhat);
    shared.left = std::move(m_PreviousLeft);
}

}  // namespace OrvaneTool
