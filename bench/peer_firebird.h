#pragma once

#include <cstdint>
#include <string>

#include "fb_client.h"

// The limits that the library's load and save are held against: what the
// Firebird client API gives when a program does nothing but fetch, or does
// nothing but execute one prepared INSERT per row.
namespace Bench {

// A new dialect-1 database file holding the benchmark table, empty.
Fb::Database CreateBenchDatabase(const std::string& in_Path);

// Inserts rows 0 .. in_Rows-1 through one prepared INSERT with parameters,
// in one transaction.
void InsertRows(Fb::Database& in_Database, std::int64_t in_Rows);

}  // namespace Bench
