// A database that cannot be opened: a wrong password on a running server, or
// a server that is not running. The caller gets "Unable to load Database",
// the log gets a record of the failed attach, and no password (neither the
// one given nor the real one) appears in the log, on standard output or
// error, or in the exception.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <orvane/authoring/gauthoring.h>
#include <orvane/db/session_settings.h>
#include "reliability_support.h"
#include "temp_dir.h"
#include "test_database.h"

namespace Platform = Orvane::Platform;

namespace {

using Orvane::Data::GAuthoring;

// A loopback port that nothing listens on, from 3099 upwards.
int ClosedPort() {
    for (int port = 3099; port < 3199; ++port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool listening = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        if (!listening)
            return port;
    }
    return -1;
}

// Restores the session's password setting to the environment's.
struct SettingsReset {
    ~SettingsReset() { Orvane::DB::SessionSettings::Reset(); }
};

struct OpenFailure {
    std::string log;
    std::string output;     // standard output and error
    std::string exception;  // what() of the exception, empty if none
    bool generalException = false;
};

OpenFailure Open(const std::string& in_Path) {
    OpenFailure result;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    try {
        GAuthoring opened(Platform::FromUtf8(in_Path));
    } catch (const Platform::ApplicationException& e) {
        result.exception = e.what();
    } catch (const Platform::Exception& e) {
        result.exception = e.what();
        result.generalException = true;
    }
    result.output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    result.log = Reliability::ReadLog();
    return result;
}

void ExpectRefusedWithoutSecrets(const OpenFailure& in_Failure, const std::vector<std::string>& in_Secrets) {
    EXPECT_TRUE(in_Failure.generalException) << "expected the general exception, got: " << in_Failure.exception;
    EXPECT_EQ(in_Failure.exception, "Unable to load Database");
    EXPECT_NE(in_Failure.log.find(" while attach database"), std::string::npos) << in_Failure.log;
    for (const std::string& secret : in_Secrets) {
        ASSERT_FALSE(secret.empty());
        EXPECT_EQ(in_Failure.log.find(secret), std::string::npos) << in_Failure.log;
        EXPECT_EQ(in_Failure.output.find(secret), std::string::npos) << in_Failure.output;
        EXPECT_EQ(in_Failure.exception.find(secret), std::string::npos);
    }
}

const std::string kWrongPassword = "Wr0ng-pa55-q7x";

TEST(OpenFailure, WrongPasswordOnTheServer) {
    if (!TestSupport::UsingServer()) {
        GTEST_SKIP() << "needs a Firebird server (ORVANE_TEST_DB_HOST): the embedded engine checks no password";
    }
    TestSupport::ScopedTempDir dir;
    const std::string path = TestSupport::DatabasePath(dir.path(), "guarded.fdb");
    ASSERT_NE(GAuthoring::Create(Platform::FromUtf8(path)), nullptr);
    const std::string realPassword = Orvane::DB::SessionSettings::Password();

    SettingsReset reset;
    Orvane::DB::SessionSettings::SetPassword(kWrongPassword);
    const OpenFailure failure = Open(path);
    ExpectRefusedWithoutSecrets(failure, {kWrongPassword, realPassword});

    // The database itself is untouched: the right password opens it.
    Orvane::DB::SessionSettings::Reset();
    EXPECT_NO_THROW(GAuthoring{Platform::FromUtf8(path)});
}

TEST(OpenFailure, ServerNotRunning) {
    const int port = ClosedPort();
    ASSERT_GT(port, 0);
    TestSupport::ScopedTempDir dir;
    const std::string path = "localhost/" + std::to_string(port) + ":" + (dir / "x.fdb").string();

    SettingsReset reset;
    std::vector<std::string> secrets = {kWrongPassword};
    if (!Orvane::DB::SessionSettings::Password().empty())
        secrets.push_back(Orvane::DB::SessionSettings::Password());
    Orvane::DB::SessionSettings::SetPassword(kWrongPassword);
    const OpenFailure failure = Open(path);
    ExpectRefusedWithoutSecrets(failure, secrets);
    EXPECT_FALSE(std::filesystem::exists(dir / "x.fdb"));
}

}  // namespace
