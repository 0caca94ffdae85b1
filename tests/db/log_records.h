#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace DbTest {

// The messages of the error records in a session's log file, in order, as
// narrow text (every unit of the messages the session writes is below 256).
// Fails the calling test when the file does not have the record layout.
std::vector<std::string> ErrorRecords(const std::filesystem::path& in_File = "database_fb.log");

bool EndsWith(const std::string& in_Text, const std::string& in_End);

// The whole file decoded as UTF-16LE units narrowed, mark excluded.
std::string LogText(const std::filesystem::path& in_File = "database_fb.log");

}  // namespace DbTest
