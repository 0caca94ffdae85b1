#pragma once

#include <string>
#include <string_view>

namespace Orvane::Data {
class GAuthoring;
}

namespace OrvaneTool {

// Ctrl-C (SIGINT) and SIGTERM. Both signals are blocked in every thread and
// taken by a watcher thread (sigwait), so that no code runs in a signal
// handler and the library can be called safely:
// - the first signal asks the database being worked on to cancel the
//   operation it runs (GAuthoring::Cancel); the operation then fails and the
//   command reports that it was cancelled and what it left. Between two
//   operations the command stops at its next step.
// - a second signal ends the tool at once (an open that hangs on a server
//   cannot be cancelled), with one line on the user's standard error.
// The exit status of a cancelled command is 128 plus the signal's number,
// as a shell reports a command ended by it: 130 for SIGINT, 143 for SIGTERM.
// The signal itself is recorded in StopRequest, which the work checks.
class Interruption {
public:
    // Blocks the signals and starts the watcher. Called first in main, so
    // that every thread started later (the engine's) inherits the mask.
    static void Start();

    // While watched, a signal cancels the operation that `database` runs.
    // One database is watched at a time; Unwatch of another does nothing.
    static void Watch(Orvane::Data::GAuthoring* database);
    static void Unwatch(Orvane::Data::GAuthoring* database);

    // What the tool is doing ("opening r.fdb") and what stopping it at once
    // leaves, for the line of a second signal; restored when it goes.
    class Activity {
    public:
        Activity(std::string what, std::string left = "");
        ~Activity();
        Activity(const Activity&) = delete;
        Activity& operator=(const Activity&) = delete;

    private:
        std::string m_PreviousWhat;
        std::string m_PreviousLeft;
    };
};

}  // namespace OrvaneTool
