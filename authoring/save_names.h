#pragma once

#include <string_view>

namespace Orvane::Data {

// The suffix of the name under which a save builds the new version of an
// existing table.
inline constexpr std::u16string_view kTempSuffix = u"_NEW$OV0";

}  // namespace Orvane::Data
