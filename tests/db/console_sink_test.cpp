// Where the engine's diagnostics of a failed statement go: standard error by
// default, the host's console sink when it installed one.
#include "database_fixture.h"

#include <orvane/core/debug_output.h>

namespace DbTest {
namespace {

using ConsoleSink = DatabaseTest;

TEST_F(ConsoleSink, TheEngineDiagnosticsGoToStandardErrorOrToTheHostsSink) {
    constexpr const char* kFailing = "SELECT X FROM NOWHERE";

    testing::internal::CaptureStderr();
    EXPECT_NE(Run(kFailing), Orvane::DB::er_ok);
    const std::string byDefault = testing::internal::GetCapturedStderr();
    EXPECT_NE(byDefault.find("NOWHERE"), std::string::npos) << byDefault;

    std::string routed;
    Orvane::Vendra::SetConsoleSink([&](std::string_view text) { routed += text; });
    testing::internal::CaptureStderr();
    EXPECT_NE(Run(kFailing), Orvane::DB::er_ok);
    const std::string withSink = testing::internal::GetCapturedStderr();
    Orvane::Vendra::SetConsoleSink(nullptr);
    EXPECT_EQ(withSink, "");
    EXPECT_NE(routed.find("SQLCODE: -204"), std::string::npos) << routed;
    EXPECT_NE(routed.find("NOWHERE"), std::string::npos) << routed;

    // An empty sink is the default again.
    testing::internal::CaptureStderr();
    EXPECT_NE(Run(kFailing), Orvane::DB::er_ok);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), byDefault);
}

}  // namespace
}  // namespace DbTest
