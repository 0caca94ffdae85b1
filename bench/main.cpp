// orvane_bench: the library's load, save, serialization and image import
// against the peers a user would pick instead, side by side in one run.
//
//   orvane_bench [--sizes 10000,100000,1000000] [--reps N] [--quick]
//                [--layouts five,wide,text] [--filter TEXT] [--run-dir DIR]
//                [--server HOST]
//   --filter TEXT keeps the cases whose name contains TEXT or whose group
//   (load, save, serialize, deserialize, image) is TEXT; --skip TEXT (any
//   number of times) leaves out the cases whose name contains TEXT.
//   --server HOST runs the load and save cases through the Firebird server at
//   HOST ("localhost" or "localhost/PORT"); scripts/bench.sh starts one.
//   The wide and text layouts stop at the largest size their layout allows.
//
// Each case runs in a child process of its own; the table goes to standard
// output, progress to standard error.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_case.h"
#include "child_process.h"
#include "machine_info.h"
#include "report.h"
#include "server_files.h"

namespace {

struct Options {
    std::vector<std::int64_t> sizes = {10000, 100000, 1000000};
    int reps = 3;
    std::vector<std::string> layouts = {"five", "wide", "text"};
    std::string filter;
    std::vector<std::string> skips;
    std::filesystem::path runDir;
    std::string server;
    // Child mode.
    std::string child;
    std::int64_t rows = 0;
};

[[noreturn]] void Usage(const std::string& in_Problem) {
    std::cerr << "orvane_bench: " << in_Problem << "\n"
              << "usage: orvane_bench [--sizes N,N,...] [--reps N] [--quick] [--layouts five,wide,text]\n"
              << "                    [--filter TEXT] [--skip TEXT] [--run-dir DIR] [--server HOST]\n";
    std::exit(2);
}

std::int64_t PositiveNumber(const std::string& in_Text, const char* in_What) {
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(in_Text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != in_Text.size() || value <= 0)
        Usage(std::string(in_What) + " must be a positive whole number, not \"" + in_Text + "\"");
    return value;
}

Options Parse(int argc, char** argv) {
    Options o;
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc)
            Usage(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sizes") {
            o.sizes.clear();
            std::istringstream list(value(i));
            std::string item;
            while (std::getline(list, item, ','))
                o.sizes.push_back(PositiveNumber(item, "a size"));
            if (o.sizes.empty())
                Usage("--sizes needs at least one size");
        } else if (arg == "--reps") {
            o.reps = static_cast<int>(std::min<std::int64_t>(PositiveNumber(value(i), "--reps"), 1000));
        } else if (arg == "--quick") {
            o.sizes = {10000};
            o.reps = 1;
        } else if (arg == "--layouts") {
            o.layouts.clear();
            std::istringstream list(value(i));
            std::string item;
            while (std::getline(list, item, ',')) {
                try {
                    Bench::FindLayout(item);
                } catch (const std::exception& e) {
                    Usage(e.what());
                }
                o.layouts.push_back(item);
            }
            if (o.layouts.empty())
                Usage("--layouts needs at least one layout");
        } else if (arg == "--server") {
            o.server = value(i);
        } else if (arg == "--skip") {
            o.skips.push_back(value(i));
        } else if (arg == "--filter") {
            o.filter = value(i);
        } else if (arg == "--run-dir") {
            o.runDir = value(i);
        } else if (arg == "--child") {
            o.child = value(i);
        } else if (arg == "--rows") {
            o.rows = PositiveNumber(value(i), "--rows");
        } else if (arg == "--help" || arg == "-h") {
            Usage("help");
        } else {
            Usage("unknown argument \"" + arg + "\"");
        }
    }
    return o;
}

// Saves of a million rows run at least three times, whatever --reps says:
// one save's time varies with the engine's page writes.
int RepsFor(const Bench::Case& in_Case, std::int64_t in_Rows, int in_Reps) {
    if (in_Case.group == Bench::Group::Setup)
        return 1;
    if (in_Case.group == Bench::Group::Save && in_Rows >= 1000000)
        return std::max(in_Reps, 3);
    return in_Reps;
}

// Whether a case belongs to a run on this layout and engine: the serialized
// form and the image do not depend on the layout, and a server run is about
// loads and saves.
bool RunsOn(const Bench::Case& in_Case, const std::string& in_Layout, bool in_Server) {
    const Bench::Group g = in_Case.group;
    if (in_Server)
        return in_Case.throughServer &&
               (g == Bench::Group::Setup || g == Bench::Group::Load || g == Bench::Group::Save);
    if (g == Bench::Group::Serialize || g == Bench::Group::Deserialize)
        return in_Layout == "five";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = Parse(argc, argv);
    if (!o.child.empty()) {
        if (o.runDir.empty())
            Usage("--child needs --run-dir");
        return Bench::ChildMain({o.child, o.layouts.front(), o.rows, o.reps, o.runDir, o.server});
    }

    bool madeRunDir = false;
    if (o.runDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvane_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cerr << "orvane_bench: cannot make a temporary directory\n";
            return 1;
        }
        o.runDir = pattern;
        madeRunDir = true;
    }
    o.runDir = std::filesystem::absolute(o.runDir);
    std::filesystem::create_directories(o.runDir);
    if (!o.server.empty())
        Bench::ShareWithServer(o.runDir);

    std::vector<const Bench::Case*> cases;
    for (const Bench::Case& c : Bench::Registry())
        if (c.group == Bench::Group::Setup || o.filter.empty() || c.name.find(o.filter) != std::string::npos ||
            o.filter == Bench::GroupName(c.group))
            cases.push_back(&c);
    std::erase_if(cases, [&](const Bench::Case* c) {
        return std::any_of(o.skips.begin(), o.skips.end(),
                           [&](const std::string& skip) { return c->name.find(skip) != std::string::npos; });
    });
    std::stable_sort(cases.begin(), cases.end(),
                     [](auto* a, auto* b) { return a->group != b->group ? a->group < b->group : a->order < b->order; });

    std::cout << Bench::MachineInfo() << "\n";
    std::cout << "Engine: " << (o.server.empty() ? "embedded" : "server at " + o.server + " (TCP, loopback)") << "\n";
    std::cout << "Load average at start: " << Bench::LoadAverage() << "\n\n";

    std::vector<Bench::CaseResult> results;
    auto run = [&](const Bench::Case& c, const Bench::Layout& layout, std::int64_t rows) {
        const int reps = RepsFor(c, rows, o.reps);
        std::cerr << "running " << c.name << " layout=" << layout.name << (rows ? " rows=" + std::to_string(rows) : "")
                  << " reps=" << reps << " ..." << std::endl;
        Bench::ChildOutcome outcome =
            Bench::RunInChild({c.name, layout.name, rows ? rows : 1, reps, o.runDir, o.server});
        if (!outcome.measurement)
            std::cerr << "  failed: " << outcome.error << std::endl;
        if (c.group != Bench::Group::Setup)
            results.push_back({&c, &layout, rows, outcome.measurement, outcome.error});
    };
    const bool server = !o.server.empty();
    for (const std::string& name : o.layouts) {
        const Bench::Layout& layout = Bench::FindLayout(name);
        bool anySized = false;
        for (const Bench::Case* c : cases)
            anySized = anySized || (c->sized && c->group != Bench::Group::Setup && RunsOn(*c, name, server));
        if (!anySized)
            continue;
        for (std::int64_t rows : o.sizes) {
            if (rows > layout.maxRows) {
                std::cerr << "layout " << name << " stops at " << layout.maxRows << " rows; " << rows << " left out"
                          << std::endl;
                continue;
            }
            for (const Bench::Case* c : cases)
                if (c->sized && RunsOn(*c, name, server))
                    run(*c, layout, rows);
            // The fixture of this layout and size is not needed any more.
            std::filesystem::remove(o.runDir / ("fixture_" + name + "_" + std::to_string(rows) + ".fdb"));
        }
    }
    if (!server)
        for (const Bench::Case* c : cases)
            if (!c->sized)
                run(*c, Bench::FindLayout("five"), 0);

    std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) {
        if (a.layout != b.layout)
            return a.layout < b.layout;
        if (a.benchCase->group != b.benchCase->group)
            return a.benchCase->group < b.benchCase->group;
        if (a.rows != b.rows)
            return a.rows < b.rows;
        return a.benchCase->order < b.benchCase->order;
    });
    Bench::PrintReport(std::cout, results);
    std::cout << "\nLoad average at end: " << Bench::LoadAverage() << "\n";

    if (madeRunDir)
        std::filesystem::remove_all(o.runDir);
    const bool failed = std::any_of(results.begin(), results.end(), [](auto& r) { return !r.measurement; });
    return failed ? 1 : 0;
}
