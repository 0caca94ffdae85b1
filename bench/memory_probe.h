#pragma once

#include <cstdint>

// The process's resident memory, read from /proc/self/status.
namespace Bench::Memory {

std::uint64_t ResidentBytes();
// Peak resident memory since the start or the last ResetPeak.
std::uint64_t PeakBytes();
// Lowers the peak to the current resident memory (Linux clear_refs 5).
void ResetPeak();

}  // namespace Bench::Memory
