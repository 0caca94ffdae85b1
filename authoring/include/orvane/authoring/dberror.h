// The error codes of the authoring API, carried by DataException.
#pragma once

#include <orvane/authoring/export.h>

#include <cstdint>
#include <string>

namespace Orvane::Data {

// What a failed operation of the authoring API reports (carried by
// DataException).
enum class [[nodiscard]] DBError : int32_t{
    err_no_error = 0,
    err_database_error = 1,          // the session itself failed (not attached, describe, allocate)
    err_unknown = 2,                 // the session reported an unknown failure
    err_internal_error = 3,          // an index whose columns cannot be read
    err_invalid_data_in_record = 4,  // a data statement or a row that the server refused
    err_invalid_data_in_index = 5,   // an index that cannot be created, a duplicate in a unique index
    err_unknown_table = 6,           // a DROP TABLE or a load that failed
    err_execute_query = 7,           // declared for callers; nothing produces it
    err_cant_begin_saving = 8,       // a save that cannot build its new table or start
    err_saving_table = 9,            // a CREATE TABLE, a commit or the swap of a save failed
    // A unique index of a save would hold one key twice: the exception's
    // RowId() is the row whose key repeats an earlier row's (-1 when the
    // library cannot tell it), IndexName() the index.
    err_duplicate_key = 10,
};

// What a DBError means, as a short English phrase for a message to a user:
// "the database refused a row" for err_invalid_data_in_record, "no error"
// for err_no_error. A value outside the named ones gives "database error N".
// The engine's own words for a failure are in DataException::Detail().
ORVANE_AUTHORING_EXPORT std::string DBErrorText(DBError in_Error);

}  // namespace Orvane::Data
