#pragma once

#include "interchange/export_file.h"

#include <orvane/authoring/gauthoring.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneTool {

using namespace Orvane::Interchange;

// An open database. While it lives, a signal cancels the operation that it
// runs (Interruption), and the commands stop at their next step.
class DatabaseHandle {
public:
    // Stops the command when a signal came meanwhile: a InterchangeError that adds
    // `left` (what the command leaves) to "cancelled by ...".
    DatabaseHandle(std::unique_ptr<Orvane::Data::GAuthoring> database, std::string_view left);
    DatabaseHandle(DatabaseHandle&& other) noexcept;
    DatabaseHandle& operator=(DatabaseHandle&&) = delete;
    ~DatabaseHandle();

    Orvane::Data::GAuthoring& operator*() const { return *m_Database; }
    Orvane::Data::GAuthoring* operator->() const { return m_Database.get(); }

    // Drops the database file; false when the engine refuses.
    bool DeleteFile();

private:
    std::unique_ptr<Orvane::Data::GAuthoring> m_Database;
};

// Opens an existing database. Local files are checked first, so that a
// missing file, a directory or an unreadable file is reported as such; a
// file that the engine cannot open is reported with the cause the engine
// gave ("not a Firebird database", "another process has the database
// open", ...).
DatabaseHandle OpenDatabase(const std::string& path);

// Creates a new, empty database; an existing file is refused untouched.
DatabaseHandle CreateDatabase(const std::string& path);

}  // namespace OrvaneTool
