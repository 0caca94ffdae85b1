#pragma once

#include <string>

namespace Orvane::Interchange {

// What the first bytes of a file say about it.
enum class DatabaseHeader {
    none,        // not a database: too short for one, or another first page
    database,    // the header page of a Firebird (or InterBase) database
    unreadable,  // the file could not be read: nothing is known
};

// Reads the start of the file at `path` (links followed). A Firebird
// database begins with its header page: the page type 1, the page size (a
// power of two from 1 KB to 32 KB) and the on-disk structure version
// (major version 8 to 15, with or without Firebird's flag 0x8000). A file
// that another process has open as a database has such a header from its
// first write on.
DatabaseHeader ReadDatabaseHeader(const std::string& path);

}  // namespace Orvane::Interchange
