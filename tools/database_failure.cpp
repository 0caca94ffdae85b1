#include "tools/database_failure.h"

#include "tools/database_file.h"
#include "tools/interruption.h"

#include <orvane/authoring/data_exception.h>

#include <fmt/format.h>

#include <sys/statvfs.h>

namespace Platform = Orvane::Platform;

namespace OrvaneTool {

namespace {

using Orvane::Data::DBError;

// Less than this free on the database's file system counts as full: the
// engine grows a file by whole pages and more.
constexpr unsigned long long kNearlyFull = 1024 * 1024;

bool NoRoomLeft(const std::string& path) {
    struct statvfs disk {};
    if (IsServerPath(path) || ::statvfs(path.c_str(), &disk) != 0) {
        return false;
    }
    return static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < kNearlyFull;
}

}  // namespace

FailureCause CauseOf(const Platform::Exception& error, const std::string& path) {
    if (Interruption::Requested()) {
        return {EngineCause::Cancelled, fmt::format("cancelled by {}", Interruption::SignalName())};
    }
    EngineMessage message = ReadEngineMessage(error.Detail());
    if ((message.cause == EngineCause::WriteFailed || message.cause == EngineCause::Unknown) && NoRoomLeft(path)) {
        message = {EngineCause::DiskFull, "the disk holding the database is full"};
    }
    return {message.cause, EngineCauseText(message, error.Detail())};
}

std::string CauseText(const Platform::Exception& error, const std::string& path, const std::string& fallback) {
    std::string text = CauseOf(error, path).text;
    return text.empty() ? fallback : text;
}

std::string FailureText(const Platform::Exception& error, const std::string& path) {
    const auto* data = dynamic_cast<const Orvane::Data::DataException*>(&error);
    return CauseText(error, path, data != nullptr ? DescribeDBError(data->ErrorState()) : std::string(error.what()));
}

std::string DescribeDBError(DBError error) {
    switch (error) {
        case DBError::err_no_error:
            return "no error";
        case DBError::err_database_error:
            return "the database session failed";
        case DBError::err_unknown:
            return "the database reported an unknown failure";
        case DBError::err_internal_error:
            return "the columns of an index cannot be read";
        case DBError::err_invalid_data_in_record:
            return "the database refused a row";
        case DBError::err_invalid_data_in_index:
            return "the database refused an index";
        case DBError::err_unknown_table:
            return "the table cannot be read";
        case DBError::err_execute_query:
            return "a query failed";
        case DBError::err_cant_begin_saving:
            return "the database refused to create the table";
        case DBError::err_saving_table:
            return "the database could not store the table";
    }
    return fmt::format("database error {}", static_cast<int>(error));
}

}  // namespace OrvaneTool
