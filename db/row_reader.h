// A query's rows handed to a reader as they are fetched, without a result table in between.
#pragma once

#include <orvane/db/export.h>

#include <cstdint>
#include <span>

#include <orvane/core/gstring.h>
#include "db/gtable.h"

namespace Orvane::DB {

// One output column of a query: what a result table declares for it.
struct ORVANE_DB_EXPORT GColumnInfo {
    Vendra::GSString m_Name;            // the column's own name as described, not upper-cased
    EDataType m_Type = dt_unsupported;  // its type tag
    std::uint32_t m_Size = 0;           // the size AddCol is given (0xFFFFFFFF: the type's own width)
};

// One value of a fetched row. m_Data is null for SQL NULL; otherwise it
// points at m_Length bytes that stay valid until the reader returns:
// - dt_text: the fixed-length text as stored, its trailing blanks included;
// - dt_varchar: the text's own bytes, no padding;
// - dt_utf8: the text converted to UTF-8;
// - dt_datetime: the engine's timestamp, 8 bytes: the signed 32-bit day
//   number (days since 1858-11-17), then the unsigned 32-bit
//   ten-thousandths of a second since midnight (0 for a DATE), as
//   DateTimeOfTimestamp reads it;
// - every other tag: the bytes a result table cell of that tag holds
//   (dt_decimal the unscaled double, dt_int64 its 9 bytes, dt_time its 4
//   bytes, ...); dt_unsupported has no bytes (m_Length 0).
struct ORVANE_DB_EXPORT GField {
    const std::uint8_t* m_Data = nullptr;
    std::uint32_t m_Length = 0;
};

// Receives a query's columns and rows from GFirebird::QueryRows, on the
// caller's thread, while the statement is open. A reader must not throw:
// a reader that has to stop returns false, and the query ends there.
class ORVANE_DB_EXPORT GRowReader {
public:
    virtual ~GRowReader() = default;
    // The query's output columns, in order, before the first row is fetched.
    // False ends the query before any row.
    virtual bool Columns(std::span<const GColumnInfo> in_Columns) = 0;
    // One fetched row: a field per column, in order. False ends the query
    // after this row.
    virtual bool Row(std::span<const GField> in_Fields) = 0;
    // A fetched row of which a value could not be read (a text blob): the
    // query fails with er_fetch_failed after this call, and the rows handed
    // over before are not its whole answer.
    virtual void RowUnreadable() {}
};

// Stores the field into a result table cell of its column's type, as a
// query's result table holds it (a timestamp as the packed GDateTime value
// of its whole seconds and the cell's fraction of a second, a text as the
// cell's text).
ORVANE_DB_EXPORT void StoreField(const GField& in_Field, GCell& io_Cell);

// The calendar value of a dt_datetime field's timestamp, to the whole
// second: out_Parts gets year, month, day, hour, minute, second; the
// fraction of a second is out_TenThousandths. False for a day number
// outside the years 1 to 9999.
ORVANE_DB_EXPORT bool DateTimeOfTimestamp(const GField& in_Field, int (&out_Parts)[6], int& out_TenThousandths);
// The calendar date of the engine's day number (days since 1858-11-17);
// false outside the years 1 to 9999.
ORVANE_DB_EXPORT bool DateOfDayNumber(std::int32_t in_Day, int& out_Year, int& out_Month, int& out_Day);

}  // namespace Orvane::DB
