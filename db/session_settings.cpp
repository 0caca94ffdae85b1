// The session settings a host sets, with the environment's ISC_USER and ISC_PASSWORD behind them.
#include <orvane/db/session_settings.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <utility>

namespace Orvane::DB::SessionSettings {

namespace {

std::optional<std::string>& HostUserName() {
    static std::optional<std::string> value;
    return value;
}

std::optional<std::string>& HostPassword() {
    static std::optional<std::string> value;
    return value;
}

std::atomic<std::chrono::seconds::rep>& Timeout() {
    static std::atomic<std::chrono::seconds::rep> value{kDefaultConnectTimeout.count()};
    return value;
}

std::string FromEnvironment(const char* in_Variable, const char* in_Default) {
    const char* value = std::getenv(in_Variable);
    return value != nullptr && *value != '\0' ? std::string(value) : std::string(in_Default);
}

}  // namespace

void SetUserName(std::string in_UserName) { HostUserName() = std::move(in_UserName); }
void SetPassword(std::string in_Password) { HostPassword() = std::move(in_Password); }

bool SetConnectTimeout(std::chrono::seconds in_Timeout) {
    if (in_Timeout < std::chrono::seconds(1) || in_Timeout > std::chrono::hours(1)) {
        return false;
    }
    Timeout() = in_Timeout.count();
    return true;
}

std::chrono::seconds ConnectTimeout() { return std::chrono::seconds(Timeout().load()); }

void Reset() {
    HostUserName().reset();
    HostPassword().reset();
    Timeout() = kDefaultConnectTimeout.count();
}

std::string UserName() { return HostUserName() ? *HostUserName() : FromEnvironment("ISC_USER", "SYSDBA"); }
std::string Password() { return HostPassword() ? *HostPassword() : FromEnvironment("ISC_PASSWORD", ""); }

}  // namespace Orvane::DB::SessionSettings
