#include "tools/identifier.h"

#include "tools/tool_error.h"

#include <fmt/format.h>

namespace OrvaneTool {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsPlainIdentifier(std::string_view name) {
    if (name.empty() || !IsAsciiLetter(name.front())) {
        return false;
    }
    for (char c : name) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_' && c != '$') {
            return false;
        }
    }
    return true;
}

std::string Quoted(std::string_view text) { return fmt::format("\"{}\"", text); }

std::string CheckedIdentifier(std::string_view what, std::string_view name, std::size_t maxLength) {
    if (!IsPlainIdentifier(name)) {
        throw ToolError(fmt::format("{} name {} is not a plain identifier (an ASCII letter, then letters, "
                                    "digits, \"_\" or \"$\")",
                                    what, Quoted(name)));
    }
    if (name.size() > maxLength) {
        throw ToolError(fmt::format("{} name {} is longer than {} characters", what, Quoted(name), maxLength));
    }
    std::string upper(name);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    if (upper.find("RDB$") != std::string::npos) {
        throw ToolError(fmt::format("{} name {} contains \"RDB$\", which is reserved for system tables", what,
                                    Quoted(name)));
    }
    return upper;
}

}  // namespace OrvaneTool
