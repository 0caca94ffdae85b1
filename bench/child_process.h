#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "bench_case.h"

// One case in a child process of its own: the parent starts this program
// again with --child, the child runs the case and prints one RESULT line.
namespace Bench {

struct ChildOutcome {
    std::optional<Measurement> measurement;  // empty when the case failed
    std::string error;                       // why, when it failed
};

// What a child runs: one case on one layout and size.
struct ChildRequest {
    std::string caseName;
    std::string layout;
    std::int64_t rows = 0;
    int reps = 1;
    std::filesystem::path runDir;
    std::string server;  // empty: the embedded engine
};

ChildOutcome RunInChild(const ChildRequest& in_Request);

// The child's side: runs the case and prints its RESULT line; the exit code.
int ChildMain(const ChildRequest& in_Request);

}  // namespace Bench
