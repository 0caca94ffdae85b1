// Splitting "/"-separated paths into directory and file name, and telling a
// server path from a local one.
#include <orvane/platform/path.h>

namespace Orvane::Platform::Path {

namespace {

template <class Char>
std::size_t PrefixLength(std::basic_string_view<Char> in_Path) {
    // An IPv6 address stands in brackets ("[::1]:/a.fdb"): its colons are not the server part's.
    const std::size_t bracket = in_Path.empty() || in_Path.front() != Char('[') ? 0 : in_Path.find(Char(']'));
    const std::size_t colon = in_Path.find(Char(':'), bracket == std::basic_string_view<Char>::npos ? 0 : bracket);
    if (colon == std::basic_string_view<Char>::npos || colon == 0 || colon + 1 == in_Path.size()) {
        return 0;
    }
    // "inet://host/path": the slashes belong to the server part.
    const bool url = in_Path.size() > colon + 2 && in_Path[colon + 1] == Char('/') && in_Path[colon + 2] == Char('/');
    return colon + 1 + (url ? 2 : 0);
}

// The rules of the operations for a path without a server part.
String LocalDirectoryName(std::u16string_view in_Path) {
    const size_t slash = in_Path.rfind(u'/');
    if (slash == String::npos) {
        return String();
    }
    size_t end = slash;
    while (end > 0 && in_Path[end - 1] == u'/') {
        --end;  // "a//b" has the directory "a"
    }
    return end == 0 ? String(u"/") : String(in_Path.substr(0, end));
}

String LocalFileName(std::u16string_view in_Path) {
    const size_t slash = in_Path.rfind(u'/');
    return String(slash == String::npos ? in_Path : in_Path.substr(slash + 1));
}

// Whether the text is a server part and nothing more ("host:", "inet://").
bool IsServerPartAlone(const String& in_Text) {
    return !in_Text.empty() && ServerPrefixLength(in_Text + u'x') == in_Text.size();
}

}  // namespace

bool IsServerPath(std::u16string_view in_Path) { return PrefixLength(in_Path) > 0; }
bool IsServerPath(std::string_view in_Path) { return PrefixLength(in_Path) > 0; }
std::size_t ServerPrefixLength(std::u16string_view in_Path) { return PrefixLength(in_Path); }
std::size_t ServerPrefixLength(std::string_view in_Path) { return PrefixLength(in_Path); }

String GetDirectoryName(const String& in_Path) {
    const std::size_t prefix = ServerPrefixLength(in_Path);
    const std::u16string_view server = std::u16string_view(in_Path).substr(0, prefix);
    return String(server) + LocalDirectoryName(std::u16string_view(in_Path).substr(prefix));
}

String GetFileName(const String& in_Path) {
    return LocalFileName(std::u16string_view(in_Path).substr(ServerPrefixLength(in_Path)));
}

String Combine(const String& in_A, const String& in_B) {
    if (in_A.empty() || (!in_B.empty() && in_B.front() == u'/') || IsServerPath(in_B)) {
        return in_B;
    }
    if (in_B.empty()) {
        return in_A;
    }
    return in_A.back() == u'/' || IsServerPartAlone(in_A) ? in_A + in_B : in_A + u'/' + in_B;
}

}  // namespace Orvane::Platform::Path
