#pragma once

namespace OrvaneTool {

// The tool's standard error. The tool promises one line per failure, and
// that line already holds the engine's words (and the session writes them to
// its log file "database_fb.log" in the tool's log folder), so its sessions
// print no engine diagnostics, and whatever else the library would print on
// its console (a log that cannot be written) is routed away through the
// library's console sink (Orvane::Vendra::SetConsoleSink). Descriptor 2
// itself stays the user's: the tool's own lines, the progress bar, sanitizer
// reports and crashes are all seen.
class UserStderr {
public:
    // Installs the console sink that drops the library's console lines.
    static void RouteLibraryConsole();
    static int Descriptor();

    // -q/--quiet: no progress (steps, progress bar), failures only.
    static void SetQuiet(bool in_Quiet);
    static bool Quiet();
};

}  // namespace OrvaneTool
