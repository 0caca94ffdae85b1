// The log writer: a record's banner for its severity and the UTF-16 log file it is appended to.
#include <orvane/core/glogger.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include <orvane/core/debug_output.h>

namespace Orvane::Vendra {

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

const char* Banner(ESeverity in_Severity) {
    switch (in_Severity) {
        case sv_warning: return "\r\n\tWARNING : \t";
        case sv_error: return "\r\n  #ERROR :\r\n\t";
        case sv_critical: return "\r\n  ###CRITICAL### :\r\n\t";
        case sv_continuation: return "\r\n";
        case sv_fatal: return "\r\n  #############\r\n  FATAL ERROR :\r\n  #############\r\n\t";
    }
    return "\r\n\t";
}

struct FileCloser {
    void operator()(std::FILE* in_File) const { std::fclose(in_File); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Writes the units low byte first, whatever the machine's byte order.
bool WriteUnits(std::FILE* in_File, std::u16string_view in_Units) {
    std::string bytes;
    bytes.reserve(in_Units.size() * 2);
    for (char16_t unit : in_Units) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return std::fwrite(bytes.data(), 1, bytes.size(), in_File) == bytes.size();
}

// The full path of the log file, as wide text and as the bytes the file
// system takes. The wide name is read as UTF-16, so that a name outside
// Latin-1 still opens the file it names; a name that is not valid UTF-16, or
// a working directory that cannot be found, keeps the name as given.
void ResolvePath(const GString& in_Name, GString& out_Wide, std::string& out_Native) {
    out_Wide = in_Name;
    out_Native = GSString(in_Name).str();
    try {
        std::error_code ec;
        const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(in_Name.str()), ec);
        if (!ec) {
            out_Wide = GString(full.u16string());
            out_Native = full.native();
        }
    } catch (const std::exception&) {
        // Not convertible: keep the name as given.
    }
}

}  // namespace

GLogger::GLogger(GString in_FileName) {
    ResolvePath(in_FileName, m_path, m_native);
    Recreate();
}

bool GLogger::Recreate() {
    File file(std::fopen(m_native.c_str(), "wb+"));
    if (!file) {
        return false;
    }
    return WriteUnits(file.get(), std::u16string_view(&kByteOrderMark, 1));
}

bool GLogger::Append(const GString& in_Text) {
    File file(std::fopen(m_native.c_str(), "ab"));
    if (!file) {
        return false;
    }
    const bool written = WriteUnits(file.get(), in_Text.view());
    // fclose flushes; a failed flush means the text did not reach the file.
    return std::fclose(file.release()) == 0 && written;
}

bool GLogger::Write(ESeverity in_Severity, GString in_Message) {
    bool result = true;
    const bool continuation = in_Severity == sv_continuation;
    if (!continuation && !Append(GString(TimeStamp()))) {
        ReportFailure("Error writing timestamp");
        result = false;
    }
    if (!Append(GString(Banner(in_Severity)))) {
        ReportFailure("Error writing msg identifier");
        result = false;
    }
    if (!Append(in_Message)) {
        ReportFailure("Error writing the msg to log");
        result = false;
    }
    if (!continuation) {
        DebugOutput((in_Message + "\r\n").view());
        if (!Append(GString("\r\n"))) {
            ReportFailure("Error writing a newline");
            result = false;
        }
    }
    return result;
}

void GLogger::ReportFailure(const char* in_Text) {
    PrintError(GString("GLogger"), GString(in_Text), GString("Error#:"), 0);
}

const char* GLogger::TimeStamp() {
    static char s_Stamp[21];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr || std::strftime(s_Stamp, 9, "%m/%d/%y", &local) != 8 ||
        std::strftime(s_Stamp + 12, 9, "%H:%M:%S", &local) != 8) {
        std::snprintf(s_Stamp, sizeof s_Stamp, "00/00/00 at 00:00:00");
        return s_Stamp;
    }
    s_Stamp[8] = ' ';
    s_Stamp[9] = 'a';
    s_Stamp[10] = 't';
    s_Stamp[11] = ' ';
    s_Stamp[20] = '\0';
    return s_Stamp;
}

void PrintError(const GString& in_Module, const GString& in_Error, const GString& in_File, unsigned in_Line) {
    const std::string line = "Error in module : " + GSString(in_Module).str() + " Error " + GSString(in_Error).str() +
                             " in file : " + GSString(in_File).str() + " line # " + std::to_string(in_Line) + "\n";
    ConsoleOutput(line);
}

}  // namespace Orvane::Vendra
