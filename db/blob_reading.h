// Reading the bytes of a blob that a fetched row names.
#pragma once

#include <ibase.h>

#include <string>

namespace DB {

// Appends every byte of the blob in_Id to out_Bytes, reading it in the open
// transaction. False when the client library refuses a step; io_Status then
// holds its failure (the blob is closed or cancelled in any case).
bool ReadBlob(ISC_STATUS* io_Status, isc_db_handle* in_Database, isc_tr_handle* in_Transaction, ISC_QUAD in_Id,
              std::string& out_Bytes);

}  // namespace DB
