#pragma once

#include <filesystem>
#include <optional>

namespace TestSupport {

// Compiles the German locale de_DE.UTF-8 (decimal comma) into a folder
// below in_Dir, so that a test can run under it whether or not the machine
// has it installed. The folder to give as LOCPATH, or nothing when the
// system's locale sources are missing.
std::optional<std::filesystem::path> CompileGermanLocale(const std::filesystem::path& in_Dir);

}  // namespace TestSupport
