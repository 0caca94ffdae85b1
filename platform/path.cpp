// Splitting "/"-separated paths into directory and file name.
#include <orvane/platform/path.h>

namespace Orvane::Platform::Path {

String GetDirectoryName(const String& in_Path) {
    const size_t slash = in_Path.rfind(u'/');
    if (slash == String::npos) {
        return String();
    }
    size_t end = slash;
    while (end > 0 && in_Path[end - 1] == u'/') {
        --end;  // "a//b" has the directory "a"
    }
    return end == 0 ? String(u"/") : in_Path.substr(0, end);
}

String GetFileName(const String& in_Path) {
    const size_t slash = in_Path.rfind(u'/');
    return slash == String::npos ? in_Path : in_Path.substr(slash + 1);
}

String Combine(const String& in_A, const String& in_B) {
    if (in_A.empty() || (!in_B.empty() && in_B.front() == u'/')) {
        return in_B;
    }
    if (in_B.empty()) {
        return in_A;
    }
    return in_A.back() == u'/' ? in_A + in_B : in_A + u'/' + in_B;
}

}  // namespace Orvane::Platform::Path
