// save_crash_child DBFILE N SCENARIO [DELAY_US]: opens the database, runs the
// scenario's save and kills itself (SIGKILL, no clean-up of any kind) when
// the session reaches its N-th statement or transaction event; with a
// delay, that event must be a commit, and the kill comes that many
// microseconds after the commit began, from another thread, so that it can
// land inside the commit. N 0 kills nothing and prints every event, one per
// line. Exits 0 when the save completed before the kill, 2 when the save
// failed, 3 when the N-th event is not a commit but a delay was given.

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "crash_scenarios.h"
#include "db/statement_observer.h"

namespace Platform = Orvane::Platform;

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: save_crash_child DBFILE N SCENARIO [DELAY_US]\n";
        return 64;
    }
    const long killAt = std::strtol(argv[2], nullptr, 10);
    const long delay = argc == 5 ? std::strtol(argv[4], nullptr, 10) : -1;
    try {
        Orvane::Data::GAuthoring db(Platform::FromUtf8(argv[1]));
        long events = 0;
        Orvane::DB::SetStatementObserver([&events, killAt, delay](std::string_view in_Event) {
            ++events;
            if (killAt == 0) {
                std::cout << in_Event << "\n";
                return;
            }
            if (events != killAt)
                return;
            if (delay < 0)
                std::raise(SIGKILL);
            if (in_Event != "<commit>")
                std::_Exit(3);
            std::thread([delay] {
                std::this_thread::sleep_for(std::chrono::microseconds(delay));
                std::raise(SIGKILL);
            }).detach();
        });
        AuthoringTest::SaveNewContents(db, argv[3]);
        Orvane::DB::SetStatementObserver(nullptr);
    } catch (const std::exception& e) {
        std::cerr << "save failed: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
