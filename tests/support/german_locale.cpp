#include "german_locale.h"

#include <cstdlib>
#include <string>

namespace TestSupport {

std::optional<std::filesystem::path> CompileGermanLocale(const std::filesystem::path& in_Dir) {
    const std::filesystem::path locales = in_Dir / "locales";
    std::filesystem::create_directories(locales);
    const std::string compile =
        "localedef -i de_DE -f UTF-8 '" + (locales / "de_DE.UTF-8").string() + "' > /dev/null 2>&1";
    if (std::system(compile.c_str()) != 0)
        return std::nullopt;
    return locales;
}

}  // namespace TestSupport
