#include <orvane/authoring/dberror.h>

namespace Orvane::Data {

std::string DBErrorText(DBError in_Error) {
    switch (in_Error) {
        case DBError::err_no_error: return "no error";
        case DBError::err_database_error: return "the database session failed";
        case DBError::err_unknown: return "the database reported an unknown failure";
        case DBError::err_internal_error: return "the columns of an index cannot be read";
        case DBError::err_invalid_data_in_record: return "the database refused a row";
        case DBError::err_invalid_data_in_index: return "the database refused an index";
        case DBError::err_unknown_table: return "the table cannot be read";
        case DBError::err_execute_query: return "a query failed";
        case DBError::err_cant_begin_saving: return "the database refused to create the table";
        case DBError::err_saving_table: return "the database could not store the table";
        case DBError::err_duplicate_key: return "two rows have the same key in a unique index";
    }
    return "database error " + std::to_string(static_cast<int>(in_Error));
}

}  // namespace Orvane::Data
