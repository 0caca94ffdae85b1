// Values of the Firebird client interface that several parts of the session
// pass or compare: the SQL dialect every statement is prepared in, the
// descriptor-area version, the SQL code of a duplicate key, and the session's
// text for a statement it will not send.
#pragma once

namespace Orvane::DB {

// Dialect 1: the dialect the library's databases are created and read in.
inline constexpr short kDialect = 1;
inline constexpr unsigned short kSqldaVersion = 1;
// isc_sqlcode of a row refused by a unique index.
inline constexpr long kSqlCodeDuplicateKey = -803;
// The failure text of a statement that cannot be sent (empty, or with a NUL).
inline constexpr const char* kInvalidQuery = "An invalid query has been given to Execute_Query function";

}  // namespace Orvane::DB
