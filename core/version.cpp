#include <orvane/core/version.h>

namespace Orvane {

const char* LibraryVersion() { return ORVANE_VERSION_TEXT; }

}  // namespace Orvane
