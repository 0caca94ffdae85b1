#include "studio/dberror_text.h"

namespace Studio {

QString DBErrorText(Orvane::Data::DBError error) { return QString::fromStdString(Orvane::Data::DBErrorText(error)); }

}  // namespace Studio
