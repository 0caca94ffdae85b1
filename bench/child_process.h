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

ChildOutcome RunInChild(const std::string& in_CaseName, std::int64_t in_Rows, int in_Reps,
                        const std::filesystem::path& in_RunDir);

// The child's side: runs the case and prints its RESULT line; the exit code.
int ChildMain(const std::string& in_CaseName, std::int64_t in_Rows, int in_Reps,
              const std::filesystem::path& in_RunDir);

}  // namespace Bench
