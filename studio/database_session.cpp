#include "studio/database_session.h"
#include "interchange/table_names.h"
#include "interchange/database_paths.h"

#include "interchange/database_failure.h"

#include <orvane/platform/exceptions.h>
#include <orvane/platform/path.h>
#include <orvane/platform/string.h>

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

#include <stdexcept>

namespace Platform = Orvane::Platform;

namespace Studio {

DatabaseSession::DatabaseSession(QString path, std::unique_ptr<Orvane::Data::GAuthoring> database)
    : m_Path(std::move(path)), m_Database(std::move(database)) {}

bool DatabaseSession::IsServerPath(const QString& path) {
    return Orvane::Platform::Path::IsServerPath(path.toStdString());
}

namespace {

// The studio's failure log lies in its own data folder, not in whatever
// folder the desktop started it in.
Orvane::Data::SessionOptions Options() {
    Orvane::Data::SessionOptions options;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (!folder.isEmpty() && QDir().mkpath(folder))
        options.LogFolder = folder.toStdU16String();
    return options;
}

}  // namespace

std::unique_ptr<DatabaseSession> DatabaseSession::Open(const QString& path) {
    try {
        auto database = std::make_unique<Orvane::Data::GAuthoring>(path.toStdU16String(), Options());
        return std::unique_ptr<DatabaseSession>(new DatabaseSession(path, std::move(database)));
    } catch (const std::exception& error) {
        throw std::runtime_error(
            QStringLiteral("Cannot open %1: %2").arg(path, FailureText(error, path)).toStdString());
    }
}

std::unique_ptr<DatabaseSession> DatabaseSession::Create(const QString& path) {
    std::unique_ptr<Orvane::Data::GAuthoring> database;
    try {
        database = Orvane::Data::GAuthoring::Create(path.toStdU16String(), Options());
    } catch (const std::exception& error) {
        throw std::runtime_error(
            QStringLiteral("Cannot create %1: %2").arg(path, FailureText(error, path)).toStdString());
    }
    if (!database)
        throw std::runtime_error(
            QStringLiteral("Cannot create %1: the file exists already or its folder cannot be written")
                .arg(path)
                .toStdString());
    return std::unique_ptr<DatabaseSession>(new DatabaseSession(path, std::move(database)));
}

QStringList DatabaseSession::TableNames() {
    QStringList names;
    for (const std::string& name : Orvane::Interchange::UserTableNames(*m_Database))
        names.append(QString::fromStdString(name));
    return names;
}

std::vector<Platform::DataColumn> DatabaseSession::Columns(const QString& name) {
    try {
        return m_Database->Columns(name.toStdU16String());
    } catch (const std::exception& error) {
        throw std::runtime_error(
            QStringLiteral("The columns of %1 cannot be read: %2").arg(name, FailureText(error, m_Path)).toStdString());
    }
}

QString FailureText(const std::exception& error, const QString& path) {
    if (const auto* platform = dynamic_cast<const Platform::Exception*>(&error))
        return QString::fromStdString(Orvane::Interchange::FailureText(*platform, path.toStdString()));
    return QString::fromUtf8(error.what());
}

}  // namespace Studio
