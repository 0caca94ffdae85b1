#include "tools/user_stderr.h"

#include <orvane/core/debug_output.h>

#include <unistd.h>

namespace OrvaneTool {

namespace {
bool g_Quiet = false;
}

void UserStderr::RouteLibraryConsole() {
    Orvane::Vendra::SetConsoleSink([](std::string_view) {});
}

int UserStderr::Descriptor() { return STDERR_FILENO; }

void UserStderr::SetQuiet(bool in_Quiet) { g_Quiet = in_Quiet; }
bool UserStderr::Quiet() { return g_Quiet; }

}  // namespace OrvaneTool
