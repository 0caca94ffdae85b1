#pragma once

#include <orvane/authoring/dberror.h>

#include <QString>

namespace Studio {

// What a DBError means, in words.
// TODO(dberror-text): replace with the readable text that
// <orvane/authoring/dberror.h> gives once the library has it; this
// stand-in borrows the tool's wording.
QString DBErrorText(Orvane::Data::DBError error);

}  // namespace Studio
