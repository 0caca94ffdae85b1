#include "interchange/identifier.h"

#include "interchange/ascii_case.h"

#include "interchange/interchange_error.h"

#include "authoring/sql_text.h"
#include <orvane/platform/string.h>

#include <fmt/format.h>

namespace Platform = Orvane::Platform;

namespace Orvane::Interchange {

bool IsPlainIdentifier(std::string_view name) {
    // The library's own rule; each byte read as the code point of its value,
    // so no byte above 0x7F passes.
    return Orvane::Data::IsPlainIdentifier(Platform::FromLatin1(name));
}

bool IsSystemTableName(std::string_view upperName) {
    return upperName.find("RDB$") != std::string_view::npos || upperName.substr(0, 4) == "MON$" ||
           upperName.substr(0, 4) == "SEC$";
}

std::string Quoted(std::string_view text) { return fmt::format("\"{}\"", text); }

std::string CheckedIdentifier(std::string_view what, std::string_view name, std::size_t maxLength) {
    if (!IsPlainIdentifier(name)) {
        throw InterchangeError(
            fmt::format("{} name {} is not a plain identifier (an ASCII letter, then letters, "
                        "digits, \"_\" or \"$\")",
                        what, Quoted(name)));
    }
    if (name.size() > maxLength) {
        throw InterchangeError(fmt::format("{} name {} is longer than {} characters", what, Quoted(name), maxLength));
    }
    std::string upper = AsciiUpper(name);
    if (IsSystemTableName(upper)) {
        throw InterchangeError(
            fmt::format("{} name {} is reserved for the database's own tables (it contains \"RDB$\" "
                        "or begins with \"MON$\" or \"SEC$\")",
                        what, Quoted(name)));
    }
    return upper;
}

}  // namespace Orvane::Interchange
