// The debugger output channel: sinks the host installs for wide and narrow text, and the calls that write to them.
#pragma once

#include <orvane/core/export.h>

#include <functional>
#include <string_view>

namespace Orvane::Vendra {

// The debugger output channel. The host (or a test) installs sinks for wide
// and for narrow text; by default nothing is written anywhere. The sinks are
// process-wide and not synchronised: install them before any session runs.
using DebugOutputSinkW = std::function<void(std::u16string_view)>;
// The sink for narrow text.
using DebugOutputSinkA = std::function<void(std::string_view)>;

// Installs the sink for wide text; an empty one removes it.
ORVANE_CORE_EXPORT void SetDebugOutputSink(DebugOutputSinkW in_Sink);
// Installs the sink for narrow text; an empty one removes it.
ORVANE_CORE_EXPORT void SetDebugOutputSinkA(DebugOutputSinkA in_Sink);

// Sends wide text to the installed wide sink, if any.
ORVANE_CORE_EXPORT void DebugOutput(std::u16string_view in_Text);
// Sends narrow text to the installed narrow sink, if any.
ORVANE_CORE_EXPORT void DebugOutputA(std::string_view in_Text);

// The library's console: the lines that the library prints on standard
// error, that is the log writer's own failures (PrintError) and the Firebird
// client's diagnostics of a failed database call (isc_print_status,
// isc_print_sqlerror). By default (no sink) they go to standard error as they
// are. A host that installs a sink gets each text there instead and nothing
// of it reaches standard error; an empty sink restores the default. The
// diagnostics are in the session's log file and in the failure text of the
// exception either way. Process-wide and not synchronised: install it before
// any session runs.
using ConsoleSink = std::function<void(std::string_view)>;

// Installs the console sink; an empty one restores standard error.
ORVANE_CORE_EXPORT void SetConsoleSink(ConsoleSink in_Sink);
// Whether a console sink is installed.
ORVANE_CORE_EXPORT bool HasConsoleSink();

// Sends text to the console sink, or to standard error (flushed) without one.
ORVANE_CORE_EXPORT void ConsoleOutput(std::string_view in_Text);

}  // namespace Orvane::Vendra
