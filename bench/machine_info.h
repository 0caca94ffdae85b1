#pragma once

#include <string>

namespace Bench {

// The processor, cores, memory, kernel and the versions of the peers'
// libraries, as lines of text.
std::string MachineInfo();
// The 1, 5 and 15 minute load averages: other engineers share the machine.
std::string LoadAverage();

}  // namespace Bench
