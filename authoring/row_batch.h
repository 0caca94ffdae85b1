// The statement that inserts many rows of a save with one round trip: an
// EXECUTE BLOCK whose parameters are the rows' values, typed exactly as the
// save's INSERT describes its columns, and the number of rows one block may
// hold.
#pragma once

// An internal header, neither installed nor exported from a shared library:
// the library's tests link the static libraries.

#include <cstddef>
#include <optional>
#include <vector>

#include "authoring/sql_text.h"
#include "db/gparameter.h"
#include <orvane/platform/string.h>

namespace Orvane::Data {

// What Firebird 3 takes in one statement, found against the engine and the
// server: at most 256 table contexts (one per INSERT), at most 32767
// parameters. The text and the message of the parameters are kept to 64 KB
// each, which every server version takes and past which a larger block
// saves no measurable time.
struct BlockLimits {
    std::size_t maxRows = 255;
    std::size_t maxParameters = 32767;
    std::size_t maxTextBytes = 65535;
    std::size_t maxMessageBytes = 65535;
};

// The type of a block parameter that takes exactly what the column takes,
// from the INSERT's described parameter, as the table of column kinds
// declares its storage in a database of the dialect: SMALLINT, INTEGER,
// BIGINT, NUMERIC(p,s), FLOAT, DOUBLE PRECISION, DATE, TIME, TIMESTAMP,
// BOOLEAN, CHAR(n) and VARCHAR(n) with the column's character set, BLOB
// SUB_TYPE TEXT with its character set. Nothing for any other storage (a
// binary blob, a character set the library does not read) or one the
// dialect does not have: a value could then be stored otherwise than the
// INSERT stores it.
std::optional<Platform::String> BlockParameterType(const DB::GParameterDescription& in_Column, int in_Dialect = 1);

// The rows one block holds for a table of these columns: as many as fit
// every limit with each value at its column's declared width. 1 (no block)
// when a column's type has no block parameter type or two rows do not fit.
std::size_t RowsPerBlock(const std::vector<DB::GParameterDescription>& in_Columns, const Platform::String& in_Table,
                         int in_Dialect = 1, const BlockLimits& in_Limits = {});

// Where a save sends its rows in blocks. Through a server a block saves a
// round trip per row and measures several times faster; the embedded
// engine has no round trips to save and measures slower with blocks, so by
// default only a path that names a server uses them. The library's own
// tests use them everywhere, so that the embedded suite runs them too.
enum class BlockUse { through_server, everywhere };
void SetBlockUse(BlockUse in_Use);
// Whether a save to the database of that path sends its rows in blocks:
// when the path names a server (Platform::Path::IsServerPath).
bool SavesInBlocks(const Platform::String& in_Path);

// EXECUTE BLOCK (P0 <type> = ?, ...) AS BEGIN INSERT INTO <table> VALUES
// (:P0, ...); ... END for in_Rows rows; the parameters go row by row, each
// row's in column order. It runs in the database's own dialect, which has
// every type its columns have. Unwritable when a column has no block
// parameter type or the table's name is not a plain identifier.
SqlText BlockStatement(const std::vector<DB::GParameterDescription>& in_Columns, const Platform::String& in_Table,
                       std::size_t in_Rows, int in_Dialect = 1);

}  // namespace Orvane::Data
