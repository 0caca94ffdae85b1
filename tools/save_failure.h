#pragma once

#include <orvane/authoring/data_exception.h>
#include <orvane/platform/exceptions.h>

#include <cstddef>
#include <string>
#include <vector>

namespace OrvaneTool {

// The import whose save failed: the database file, the CSV file and the
// line on which each of its rows begins, the table, and the index names in
// the order the save got them.
struct SaveAttempt {
    const std::string& file;
    const std::string& csvPath;
    const std::vector<std::size_t>& lines;
    const std::string& table;
    const std::vector<std::string>& indexNames;
};

// One message for a failed save: what failed (a row with its line, an
// index, the start of the save, the storing of the table), why (a signal,
// the engine's cause, a full disk) and what the database holds now, as the
// exception's outcome says: "nothing was changed" only while the old table
// is there unchanged; after the save's point of no return, that the old
// table is gone and the new one is complete in the file.
std::string SaveFailureMessage(const Orvane::Data::DataException& error, const SaveAttempt& attempt);

// The same for a failure that carries no outcome ("Internal Error"), which
// the library documents as leaving the old table as it was.
std::string SaveFailureMessage(const Orvane::Platform::Exception& error, const SaveAttempt& attempt);

}  // namespace OrvaneTool
