#pragma once

#include <orvane/authoring/dberror.h>

#include <QString>

namespace Studio {

// What a DBError means, in words: the library's text
// (Orvane::Data::DBErrorText) as a QString.
QString DBErrorText(Orvane::Data::DBError error);

}  // namespace Studio
