// Upper-casing and comparing ASCII letters.
#include "tools/ascii_case.h"

#include "core/text_rules.h"

namespace OrvaneTool {

std::string AsciiUpper(std::string_view text) { return Orvane::Vendra::AsciiUpper(text); }

bool SameIgnoringCase(std::string_view a, std::string_view b) { return AsciiUpper(a) == AsciiUpper(b); }

}  // namespace OrvaneTool
