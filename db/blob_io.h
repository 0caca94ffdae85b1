// Reading the bytes of a blob that a fetched row names, and writing a new
// blob for a parameter.
#pragma once

#include <ibase.h>

#include <string>
#include <string_view>

namespace Orvane::DB {

// Appends every byte of the blob in_Id to out_Bytes, reading it in the open
// transaction. False when the client library refuses a step; io_Status then
// holds its failure (the blob is closed or cancelled in any case).
bool ReadBlob(ISC_STATUS* io_Status, isc_db_handle* in_Database, isc_tr_handle* in_Transaction, ISC_QUAD in_Id,
              std::string& out_Bytes);

// Writes the bytes into a new blob in the open transaction; out_Id names it
// for a parameter. False, with io_Status holding the failure, when the
// client library refuses a step.
bool WriteBlob(ISC_STATUS* io_Status, isc_db_handle* in_Database, isc_tr_handle* in_Transaction,
               std::string_view in_Bytes, ISC_QUAD& out_Id);

}  // namespace Orvane::DB
