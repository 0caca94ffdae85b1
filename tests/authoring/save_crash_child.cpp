// save_crash_child DBFILE N SCENARIO: opens the database, runs the scenario's
// save and kills itself (SIGKILL, no clean-up of any kind) when the session
// reaches its N-th statement or transaction event. Exits 0 when the save
// completed before that point, 2 when the save failed.

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "crash_scenarios.h"
#include "db/statement_observer.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: save_crash_child DBFILE N SCENARIO\n";
        return 64;
    }
    const long killAt = std::strtol(argv[2], nullptr, 10);
    try {
        Orvane::Data::GAuthoring db(Platform::FromUtf8(argv[1]));
        long events = 0;
        DB::SetStatementObserver([&events, killAt](std::string_view) {
            if (++events == killAt) std::raise(SIGKILL);
        });
        AuthoringTest::SaveNewContents(db, argv[3]);
        DB::SetStatementObserver(nullptr);
    } catch (const std::exception& e) {
        std::cerr << "save failed: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
