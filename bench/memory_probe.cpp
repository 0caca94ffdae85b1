#include "memory_probe.h"

#include <fstream>
#include <string>

namespace Bench::Memory {

namespace {

std::uint64_t StatusField(const char* in_Key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(in_Key) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, key.size(), key) == 0)
            return std::stoull(line.substr(key.size())) * 1024;  // the kernel writes kB
    }
    return 0;
}

}  // namespace

std::uint64_t ResidentBytes() { return StatusField("VmRSS"); }

std::uint64_t PeakBytes() { return StatusField("VmHWM"); }

void ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

}  // namespace Bench::Memory
