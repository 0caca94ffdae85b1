#pragma once

#include <string>

namespace OrvaneTool {

// The folder of the database log "database_fb.log" that the sessions of the
// tool write: the one that --log gave, else the user's state folder for the
// tool, $XDG_STATE_HOME/orvane (~/.local/state/orvane when XDG_STATE_HOME is
// unset or not absolute), made (mode 0700) when it is missing. Never the
// working directory. A folder that cannot be made leaves the log unwritten;
// the commands work all the same, and their failures carry the engine's
// words themselves.
class LogFolder {
public:
    // The folder that --log gave (an existing directory).
    static void Choose(std::string in_Folder);
    static const std::string& Path();
};

}  // namespace OrvaneTool
