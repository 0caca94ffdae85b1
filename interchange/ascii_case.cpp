// Upper-casing and comparing ASCII letters.
#include "interchange/ascii_case.h"

#include "core/text_rules.h"

namespace Orvane::Interchange {

std::string AsciiUpper(std::string_view text) { return Orvane::Vendra::AsciiUpper(text); }

bool SameIgnoringCase(std::string_view a, std::string_view b) { return AsciiUpper(a) == AsciiUpper(b); }

}  // namespace Orvane::Interchange
