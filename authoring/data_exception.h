#pragma once

#include <cstdint>

#include "authoring/dberror.h"
#include "platform/exceptions.h"
#include "platform/string.h"

namespace Orvane::Data {

// A failure of the authoring API: what failed, and the zero-based position of
// the data row or index descriptor that failed (-1 when none). Its message is
// the default message of an application exception.
class DataException : public Platform::ApplicationException {
public:
    DataException(int32_t RowID, DBError ErrorState);
    explicit DataException(DBError ErrorState);

    int32_t RowId() const noexcept { return _rowID; }
    DBError ErrorState() const noexcept { return _errorState; }

    // The message, then " in row [", the row in decimal, then "]."
    Platform::String ToString() const;

private:
    int32_t _rowID;
    DBError _errorState;
};

}  // namespace Orvane::Data
