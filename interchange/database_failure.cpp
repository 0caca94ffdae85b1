#include "interchange/database_failure.h"
#include "interchange/database_paths.h"
#include "interchange/stop_request.h"

#include <orvane/authoring/data_exception.h>

#include <orvane/platform/path.h>

#include <fmt/format.h>

#include <sys/statvfs.h>

namespace Platform = Orvane::Platform;

namespace Orvane::Interchange {

namespace {

using Orvane::Data::DBErrorText;

// Less than this free on the database's file system counts as full: the
// engine grows a file by whole pages and more.
constexpr unsigned long long kNearlyFull = 1024 * 1024;

bool NoRoomLeft(const std::string& path) {
    struct statvfs disk {};
    if (Orvane::Platform::Path::IsServerPath(path) || ::statvfs(path.c_str(), &disk) != 0) {
        return false;
    }
    return static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < kNearlyFull;
}

}  // namespace

FailureCause CauseOf(const Platform::Exception& error, const std::string& path) {
    if (StopRequest::Requested()) {
        return {EngineCause::Cancelled, fmt::format("cancelled by {}", StopRequest::SignalName())};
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
    return CauseText(error, path, data != nullptr ? DBErrorText(data->ErrorState()) : std::string(error.what()));
}

}  // namespace Orvane::Interchange
