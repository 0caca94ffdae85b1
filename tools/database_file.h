#pragma once

#include "tools/export_file.h"

#include <orvane/authoring/gauthoring.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneTool {

// True for a path that names a database on a Firebird server, "host:/path"
// (also "host/port:/path"); every other path is a local file that the
// embedded engine opens.
bool IsServerPath(std::string_view path);

// The files that a command on the database at `path` keeps open: the
// database file (for a server on this machine, the server's path) and the
// session's log file "database_fb.log" in the working directory.
std::vector<FileInUse> FilesInUse(const std::string& path);

// An open database. While it lives, a signal cancels the operation that it
// runs (Interruption), and the commands stop at their next step.
class DatabaseHandle {
public:
    // Stops the command when a signal came meanwhile: a ToolError that adds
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

// Refuses a table (named as the database keeps it) that the database at
// `path` does not list; where it lists the name in another case (a table
// created with a quoted name), the message says so.
void RequireTable(Orvane::Data::GAuthoring& database, const std::string& path, const std::string& table);

// The tables that a user made, as the authoring API lists them (it leaves out
// the database's own tables and the library's bookkeeping tables).
std::vector<std::string> UserTableNames(Orvane::Data::GAuthoring& database);

// True when the database lists a table of that (upper-case) name.
bool HasTable(Orvane::Data::GAuthoring& database, const std::string& table);

}  // namespace OrvaneTool
