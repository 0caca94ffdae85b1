#include "studio/dberror_text.h"

#include "tools/database_failure.h"

namespace Studio {

QString DBErrorText(Orvane::Data::DBError error)
{
    return QString::fromStdString(OrvaneTool::DescribeDBError(error));
}

}  // namespace Studio
