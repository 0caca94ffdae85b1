// Path operations on "/"-separated paths, and the one rule for whether a path names a database on a server.
#pragma once

#include <orvane/platform/export.h>

#include <cstddef>
#include <string_view>

#include <orvane/platform/string.h>

namespace Orvane::Platform::Path {

// Whether a database path names a database on a Firebird server rather than
// a file that the embedded engine opens: a path with a colon that is neither
// its first nor its last character ("host:/data/a.fdb", "host:alias",
// "host/3051:/a.fdb", "host/service:/a.fdb", "inet://host/a.fdb", also a
// one-letter host "h:/a.fdb" and "/data/odd:name.fdb"). This is the Firebird
// client library's own rule on this platform: it sends each such path to the
// server named before the colon, and opens every other one as a file.
// @{
ORVANE_PLATFORM_EXPORT bool IsServerPath(std::u16string_view in_Path);
ORVANE_PLATFORM_EXPORT bool IsServerPath(std::string_view in_Path);
// @}

// The length of a server path's server part, up to and including its first
// colon (and the "//" of a URL form such as "inet://"); 0 for every other
// path.
// @{
ORVANE_PLATFORM_EXPORT std::size_t ServerPrefixLength(std::u16string_view in_Path);
ORVANE_PLATFORM_EXPORT std::size_t ServerPrefixLength(std::string_view in_Path);
// @}

// The operations below take a server path's server part as its root: they
// work on the path on the server after it and keep the server part in front.

// The part before the last "/", without trailing separators; "/" for a file
// in the root; empty when the path has no "/" (a server path without one
// gives its server part, "host:").
ORVANE_PLATFORM_EXPORT String GetDirectoryName(const String& in_Path);

// The part after the last "/" (the whole path when it has none; a server
// path without one gives what follows its server part).
ORVANE_PLATFORM_EXPORT String GetFileName(const String& in_Path);

// in_A and in_B joined by one "/"; in_B alone when in_A is empty or in_B is
// absolute or a server path; in_A alone when in_B is empty; in_A and in_B
// without a separator when in_A is a server part alone ("host:").
ORVANE_PLATFORM_EXPORT String Combine(const String& in_A, const String& in_B);

}  // namespace Orvane::Platform::Path
