#pragma once

#include <cstdint>
#include <string>

#include "bench_rows.h"
#include "fb_client.h"

// The limits that the library's load and save are held against: what the
// Firebird client API gives when a program does nothing but fetch, or does
// nothing but execute one prepared INSERT per row.
namespace Bench {

// A new dialect-1 database (in_Name as a client names it) holding the
// layout's table, empty.
Fb::Database CreateBenchDatabase(const std::string& in_Name, const Layout& in_Layout);

// Inserts the rows through one prepared INSERT with typed parameters, in one
// transaction.
void InsertRows(Fb::Database& in_Database, const RowStore& in_Rows);
// The same inside the caller's transaction, which stays open.
void InsertRows(Fb::Database& in_Database, Fb::Transaction& in_Transaction, const RowStore& in_Rows);

}  // namespace Bench
