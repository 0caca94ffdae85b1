#pragma once

#include <string>

namespace Orvane::Drawing {

// Whether the targa file at the path holds all the pixel data that its
// header announces. FreeImage decodes a file cut short without complaint,
// filling the missing rows with whatever it has, so a load checks this
// before it hands out the picture. Uncompressed images need width x height
// pixels after the header, identification field and colour map; run-length
// images need packets that cover as many pixels. Image types this check
// does not know count as complete (FreeImage's verdict stands); a file that
// cannot be read counts as incomplete.
bool TargaPixelDataComplete(const std::string& path);

}  // namespace Orvane::Drawing
