#pragma once

#include <string>
#include <vector>

#include "db/gtable.h"

namespace DbTest {

// The stored bytes of every cell of the table, row by row, each as long as
// its column's width, "<null>" for SQL NULL: what two ways of storing a value
// are compared by.
std::vector<std::string> StoredCells(const Orvane::DB::GTable& in_Table);

}  // namespace DbTest
