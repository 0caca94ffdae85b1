// The authoring layer's exception: the failed row, the DBError and their message text.
#include <orvane/authoring/data_exception.h>

namespace Orvane::Data {

DataException::DataException(int32_t RowID, DBError ErrorState) : _rowID(RowID), _errorState(ErrorState) {}

DataException::DataException(DBError ErrorState) : DataException(-1, ErrorState) {}

Platform::String DataException::ToString() const {
    return Message() + u" in row [" + Platform::ToString(_rowID) + u"].";
}

}  // namespace Orvane::Data
