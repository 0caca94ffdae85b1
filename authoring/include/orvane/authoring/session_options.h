// What a host chooses for one authoring object: where its failure log goes and whether the engine's text reaches the
// console.
#pragma once

#include <orvane/platform/string.h>

namespace Orvane::Data {

// The options of one GAuthoring, given to its constructor or to Create. The
// defaults make a quiet object: its failures reach the host as exceptions
// (with the engine's words in their Detail()) and the log file, and nothing
// is printed.
struct SessionOptions {
    // The folder of the failure log "database_fb.log", which every new
    // object empties and then appends each failure of the database layer to
    // (UTF-16LE). Empty: the working directory when the object is created.
    // The folder must exist; the log writer does not create it, and a log
    // that cannot be written does not change any result (the log writer says
    // so on the console).
    Platform::String LogFolder;
    // Whether the Firebird client's own diagnostics of a failed call (the
    // status lines and the SQL code of isc_print_status and
    // isc_print_sqlerror) are printed on the console: standard error, or the
    // sink that Orvane::Vendra::SetConsoleSink installed.
    bool EngineTextOnConsole = false;
};

}  // namespace Orvane::Data
