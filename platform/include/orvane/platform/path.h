// Path operations on "/"-separated paths, server paths included.
#pragma once

#include <orvane/platform/string.h>

// Path operations on "/"-separated paths. A prefix such as "localhost:" is an
// ordinary part of the first name, so server paths pass through unchanged.
namespace Orvane::Platform::Path {

// The part before the last "/", without trailing separators; "/" for a file
// in the root; empty when the path has no "/".
String GetDirectoryName(const String& in_Path);

// The part after the last "/" (the whole path when it has none).
String GetFileName(const String& in_Path);

// in_A and in_B joined by one "/"; in_B alone when in_A is empty or in_B is
// absolute; in_A alone when in_B is empty.
String Combine(const String& in_A, const String& in_B);

}  // namespace Orvane::Platform::Path
