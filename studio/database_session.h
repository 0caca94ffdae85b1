#pragma once

#include "interchange/database_paths.h"
#include <orvane/authoring/gauthoring.h>

#include <QString>

#include <memory>

namespace Studio {

// The open database: its path as the user gave it (a file, or
// host:/path/file.fdb for a server) and the authoring object over it.
class DatabaseSession {
public:
    // Throws std::runtime_error with the failure in words.
    static std::unique_ptr<DatabaseSession> Open(const QString& path);
    static std::unique_ptr<DatabaseSession> Create(const QString& path);

    // True for host:/path, whose user and password must be asked for.
    static bool IsServerPath(const QString& path);

    const QString& Path() const { return m_Path; }
    Orvane::Data::GAuthoring& Database() { return *m_Database; }

    // The user's tables, as the database keeps their names (upper case);
    // the monitoring and security tables of the engine are left out.
    QStringList TableNames();
    // A table's column definitions, read from the catalog without its rows;
    // throws std::runtime_error with the failure in words.
    std::vector<Orvane::Platform::DataColumn> Columns(const QString& name);

private:
    DatabaseSession(QString path, std::unique_ptr<Orvane::Data::GAuthoring> database);

    QString m_Path;
    std::unique_ptr<Orvane::Data::GAuthoring> m_Database;
};

// The failure of an operation on the database at `path` in words: the
// cause as the engine gave it, plainly where it tells the cause apart.
QString FailureText(const std::exception& error, const QString& path);

}  // namespace Studio
