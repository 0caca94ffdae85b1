// The log of the native layer: severities and the writer that appends records to a log file.
#pragma once

#include <orvane/core/export.h>

#include <cstdint>
#include <string>

#include <orvane/core/gstring.h>

namespace Vendra {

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
    explicit GLogger(GString in_FileName);

    bool Write(ESeverity in_Severity, GString in_Message);
    bool Append(const GString& in_Text);
    bool Recreate();
    void ReportFailure(const char* in_Text);

    // The current local time as "MM/DD/YY at hh:mm:ss" in one static buffer
    // shared by all writers.
    static const char* TimeStamp();

    const GString& Path() const { return m_path; }

private:
    GString m_path;        // full path of the log file
    std::string m_native;  // the same path as the file system's bytes, used to open it
};

// Prints "Error in module : M Error E in file : F line # L" on standard error.
ORVANE_CORE_EXPORT void PrintError(const GString& in_Module, const GString& in_Error, const GString& in_File,
                                   unsigned in_Line);

}  // namespace Vendra
