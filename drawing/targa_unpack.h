#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::Drawing {

// The run-length targa file at the path rewritten as the same image stored
// uncompressed (image type 9, 10 or 11 becomes 1, 2 or 3; identification
// field, colour map and pixels unchanged). FreeImage's own run-length
// decoder writes outside its buffers on some inputs that are valid as far as
// the header and the packets go, so run-length files reach FreeImage only in
// this form. Empty when the file is not a complete run-length targa file
// whose packets cover exactly the pixels its header announces.
std::optional<std::vector<uint8_t>> UnpackRunLengthTarga(const std::string& path);

}  // namespace Orvane::Drawing
