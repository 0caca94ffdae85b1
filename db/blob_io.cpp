// Reading and writing Firebird blobs in pieces the client library accepts.
#include "db/blob_io.h"

#include <algorithm>

namespace Orvane::DB {

namespace {

// The most bytes one call asks for; a segment longer than that comes in
// several pieces.
constexpr unsigned short kPieceSize = 32768;

}  // namespace

bool ReadBlob(ISC_STATUS* io_Status, isc_db_handle* in_Database, isc_tr_handle* in_Transaction, ISC_QUAD in_Id,
              std::string& out_Bytes) {
    isc_blob_handle blob = 0;
    if (isc_open_blob2(io_Status, in_Database, in_Transaction, &blob, &in_Id, 0, nullptr)) {
        return false;
    }
    char piece[kPieceSize];
    for (;;) {
        unsigned short length = 0;
        const ISC_STATUS result = isc_get_segment(io_Status, &blob, &length, kPieceSize, piece);
        // A segment longer than the piece ends with isc_segment: more follows.
        if (result != 0 && io_Status[1] != isc_segment) {
            if (io_Status[1] == isc_segstr_eof) {
                break;
            }
            // The failure stays in io_Status; the blob goes with its own.
            ISC_STATUS_ARRAY ignored{};
            isc_cancel_blob(ignored, &blob);
            return false;
        }
        out_Bytes.append(piece, length);
    }
    return isc_close_blob(io_Status, &blob) == 0;
}

bool WriteBlob(ISC_STATUS* io_Status, isc_db_handle* in_Database, isc_tr_handle* in_Transaction,
               std::string_view in_Bytes, ISC_QUAD& out_Id) {
    isc_blob_handle blob = 0;
    out_Id = ISC_QUAD{};
    if (isc_create_blob2(io_Status, in_Database, in_Transaction, &blob, &out_Id, 0, nullptr)) {
        return false;
    }
    for (std::size_t written = 0; written < in_Bytes.size();) {
        const auto length = static_cast<unsigned short>(std::min<std::size_t>(in_Bytes.size() - written, kPieceSize));
        if (isc_put_segment(io_Status, &blob, length, in_Bytes.data() + written)) {
            ISC_STATUS_ARRAY ignored{};
            isc_cancel_blob(ignored, &blob);
            return false;
        }
        written += length;
    }
    return isc_close_blob(io_Status, &blob) == 0;
}

}  // namespace Orvane::DB
