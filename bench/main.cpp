// orvane_bench: the library's load, save, serialization and image import
// against the peers a user would pick instead, side by side in one run.
//
//   orvane_bench [--sizes 10000,100000,1000000] [--reps N] [--quick]
//                [--filter TEXT] [--run-dir DIR]
//   --filter TEXT keeps the cases whose name contains TEXT or whose group
//   (load, save, serialize, deserialize, image) is TEXT.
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

namespace {

struct Options {
    std::vector<std::int64_t> sizes = {10000, 100000, 1000000};
    int reps = 3;
    std::string filter;
    std::filesystem::path runDir;
    // Child mode.
    std::string child;
    std::int64_t rows = 0;
};

[[noreturn]] void Usage(const std::string& in_Problem)
{
    std::cerr << "orvane_bench: " << in_Problem << "\n"
              << "usage: orvane_bench [--sizes N,N,...] [--reps N] [--quick] [--filter TEXT] [--run-dir DIR]\n";
    std::exit(2);
}

std::int64_t PositiveNumber(const std::string& in_Text, const char* in_What)
{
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

Options Parse(int argc, char** argv)
{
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

// Saves through the library of a million rows run one statement per row;
// one repetition of them is enough to see the rate.
int RepsFor(const Bench::Case& in_Case, std::int64_t in_Rows, int in_Reps)
{
    if (in_Case.group == Bench::Group::Setup)
        return 1;
    if (in_Case.group == Bench::Group::Save && in_Rows >= 1000000)
        return 1;
    return in_Reps;
}

}  // namespace

int main(int argc, char** argv)
{
    Options o = Parse(argc, argv);
    if (!o.child.empty()) {
        if (o.runDir.empty())
            Usage("--child needs --run-dir");
        return Bench::ChildMain(o.child, o.rows, o.reps, o.runDir);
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

    std::vector<const Bench::Case*> cases;
    for (const Bench::Case& c : Bench::Registry())
        if (c.group == Bench::Group::Setup || o.filter.empty() || c.name.find(o.filter) != std::string::npos ||
            o.filter == Bench::GroupName(c.group))
            cases.push_back(&c);
    std::stable_sort(cases.begin(), cases.end(), [](auto* a, auto* b) {
        return a->group != b->group ? a->group < b->group : a->order < b->order;
    });

    std::cout << Bench::MachineInfo() << "\n";
    std::cout << "Load average at start: " << Bench::LoadAverage() << "\n\n";

    std::vector<Bench::CaseResult> results;
    auto run = [&](const Bench::Case& c, std::int64_t rows) {
        const int reps = RepsFor(c, rows, o.reps);
        std::cerr << "running " << c.name << (rows ? " rows=" + std::to_string(rows) : "") << " reps=" << reps
                  << " ..." << std::endl;
        Bench::ChildOutcome outcome = Bench::RunInChild(c.name, rows ? rows : 1, reps, o.runDir);
        if (!outcome.measurement)
            std::cerr << "  failed: " << outcome.error << std::endl;
        if (c.group != Bench::Group::Setup)
            results.push_back({&c, rows, outcome.measurement, outcome.error});
        return outcome.measurement.has_value();
    };
    bool anySized = std::any_of(cases.begin(), cases.end(),
                                [](auto* c) { return c->sized && c->group != Bench::Group::Setup; });
    if (anySized) {
        for (std::int64_t rows : o.sizes) {
            for (const Bench::Case* c : cases)
                if (c->sized)
                    run(*c, rows);
            // The fixture of this size is not needed any more.
            std::filesystem::remove(o.runDir / ("fixture_" + std::to_string(rows) + ".fdb"));
        }
    }
    for (const Bench::Case* c : cases)
        if (!c->sized)
            run(*c, 0);

    std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) {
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
