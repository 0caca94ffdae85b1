#pragma once

#include <orvane/platform/data_table.h>

#include <memory>

namespace Studio {

// Frees data tables off the window's thread: a table of a million rows
// takes a good part of a second to free, which the window would spend not
// answering. A thread of its own frees what it is given, one after another,
// while there is anything to free.
void ReleaseLater(std::unique_ptr<Orvane::Platform::DataTable> table);
// Returns once every table given so far is freed.
void WaitForReleases();

}  // namespace Studio
