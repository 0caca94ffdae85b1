// The log of the native layer: severities and the writer that appends records to a log file.
#pragma once

#include <orvane/core/export.h>

#include <cstdint>
#include <string>

#include <orvane/core/gstring.h>

namespace Orvane::Vendra {

// Severity of a log record; passed as a 32-bit integer, so values outside the
// named ones are allowed and get the plain banner.
enum ESeverity : std::int32_t {
    sv_warning = 1,
    sv_error = 2,
    sv_critical = 3,
    sv_continuation = 4,
    sv_fatal = 5,
};

// Writes failure records into a UTF-16LE text file with a byte-order mark.
// The file is emptied at construction and only grows afterwards; every piece
// of a record is appended with its own open and close. Failures of the writer
// go to standard error and never raise.
class ORVANE_CORE_EXPORT GLogger {
public:
    // A writer for that file, which it empties (Recreate).
    explicit GLogger(GString in_FileName);

    // Appends one record: the time stamp (not for sv_continuation), the
    // severity's banner and the message. False when a piece failed.
    bool Write(ESeverity in_Severity, GString in_Message);
    // Appends the text as it is; false when it did not reach the file.
    bool Append(const GString& in_Text);
    // Empties the file, leaving only the byte-order mark; false on failure.
    bool Recreate();
    // Prints a failure of the writer on standard error (PrintError).
    void ReportFailure(const char* in_Text);

    // The current local time as "MM/DD/YY at hh:mm:ss" in one static buffer
    // shared by all writers.
    static const char* TimeStamp();

    // The full path of the log file.
    const GString& Path() const { return m_path; }

private:
    GString m_path;        // full path of the log file
    std::string m_native;  // the same path as the file system's bytes, used to open it
};

// Prints "Error in module : M Error E in file : F line # L" on standard error.
ORVANE_CORE_EXPORT void PrintError(const GString& in_Module, const GString& in_Error, const GString& in_File,
                                   unsigned in_Line);

}  // namespace Orvane::Vendra
