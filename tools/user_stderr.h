#pragma once

namespace OrvaneTool {

// The user's standard error, kept apart from file descriptor 2. The database
// layer prints the engine's diagnostics to standard error (several lines per
// failure) and also writes them to its log file "database_fb.log"; the tool
// promises one line per failure, so descriptor 2 is sent to /dev/null and the
// tool writes its own lines and its progress bar to this descriptor.
class UserStderr {
public:
    // Diverts descriptor 2; until then, and when diverting fails, the
    // user's standard error is descriptor 2 itself.
    static void Divert();
    static int Descriptor();
};

}  // namespace OrvaneTool
