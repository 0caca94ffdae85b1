#include "studio/table_release.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Studio {

namespace {

class Releaser {
public:
    ~Releaser() { Wait(); }

    void Add(std::unique_ptr<Orvane::Platform::DataTable> table) {
        std::lock_guard lock(m_Mutex);
        m_Queue.push_back(std::move(table));
        if (m_Busy)
            return;
        // The worker of the last burst has ended (or is about to): joined
        // before a new one starts.
        if (m_Worker.joinable())
            m_Worker.join();
        m_Busy = true;
        m_Worker = std::thread([this] { Run(); });
    }

    void Wait() {
        std::thread worker;
        {
            std::unique_lock lock(m_Mutex);
            m_Idle.wait(lock, [this] { return !m_Busy; });
            worker = std::move(m_Worker);
        }
        if (worker.joinable())
            worker.join();
    }

private:
    void Run() {
        std::unique_lock lock(m_Mutex);
        while (!m_Queue.empty()) {
            std::unique_ptr<Orvane::Platform::DataTable> table = std::move(m_Queue.front());
            m_Queue.pop_front();
            lock.unlock();
            table.reset();
            lock.lock();
        }
        m_Busy = false;
        m_Idle.notify_all();
    }

    std::mutex m_Mutex;
    std::condition_variable m_Idle;
    std::deque<std::unique_ptr<Orvane::Platform::DataTable>> m_Queue;
    std::thread m_Worker;
    bool m_Busy = false;
};

Releaser& TheReleaser() {
    static Releaser releaser;
    return releaser;
}

}  // namespace

void ReleaseLater(std::unique_ptr<Orvane::Platform::DataTable> table) {
    if (table)
        TheReleaser().Add(std::move(table));
}

void WaitForReleases() { TheReleaser().Wait(); }

}  // namespace Studio
