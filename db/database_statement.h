// Tells whether a statement text creates or drops a database file, which a session refuses to run as an ordinary
// statement.
#pragma once

// An internal header (not installed); ORVANE_DB_EXPORT marks what the library's own
// tests and tool reach in a shared build.
#include <orvane/db/export.h>

#include <string_view>

namespace Orvane::DB {

// What a statement does to a database file as a whole.
enum EDatabaseStatement {
    ds_none = 0,    // anything else
    ds_create = 1,  // CREATE DATABASE or CREATE SCHEMA
    ds_drop = 2,    // DROP DATABASE
};

// Reads the first two words of in_Sql as Firebird 3 does and tells whether
// the statement creates or drops a database. Words are ASCII identifiers
// compared in any letter case; white space is space, tab, line feed and
// carriage return; comments are "/* ... */" and "--" up to and including the
// next line feed. The client library looks for CREATE DATABASE in the text
// itself before the server sees it and deletes comments there
// ("CRE/**/ATE DATABASE" creates a file), while the server's own parser
// reads a comment as a separator ("CREATE/**/DATABASE"): a statement that
// reads as one of them either way counts.
ORVANE_DB_EXPORT EDatabaseStatement DatabaseStatementOf(std::string_view in_Sql);

}  // namespace Orvane::DB
