#pragma once

#include <orvane/core/export.h>

namespace Orvane {

// The version of the library that the program runs with, "MAJOR.MINOR.PATCH"
// (the project's version; the shared libraries' SOVERSION is MAJOR.MINOR).
ORVANE_CORE_EXPORT const char* LibraryVersion();

}  // namespace Orvane
