// The debugger output channel: sinks the host installs for wide and narrow text, and the calls that write to them.
#pragma once

#include <functional>
#include <string_view>

namespace Vendra {

// The debugger output channel. The host (or a test) installs sinks for wide
// and for narrow text; by default nothing is written anywhere. The sinks are
// process-wide and not synchronised: install them before any session runs.
using DebugOutputSinkW = std::function<void(std::u16string_view)>;
using DebugOutputSinkA = std::function<void(std::string_view)>;

void SetDebugOutputSink(DebugOutputSinkW in_Sink);
void SetDebugOutputSinkA(DebugOutputSinkA in_Sink);

// Sends text to the installed sink, if any.
void DebugOutput(std::u16string_view in_Text);
void DebugOutputA(std::string_view in_Text);

}  // namespace Vendra
