// Where the engine's diagnostics of a failed statement go: nowhere by
// default; for a session whose options ask for them, to standard error, or
// to the host's console sink when it installed one.
#include "database_fixture.h"

#include <orvane/core/debug_output.h>

namespace DbTest {
namespace {

using ConsoleSink = DatabaseTest;

TEST_F(ConsoleSink, TheEngineDiagnosticsGoWhereTheSessionsOptionsSay) {
    constexpr const char* kFailing = "SELECT X FROM NOWHERE";
    std::string routed;
    const auto failOnce = [&](Orvane::DB::GFirebird& in_Session) {
        testing::internal::CaptureStderr();
        EXPECT_NE(in_Session.QueryOwnTransaction(Orvane::Vendra::GSString(kFailing), m_Table), Orvane::DB::er_ok);
        return testing::internal::GetCapturedStderr();
    };

    // The fixture's session has the default options: quiet, with or without
    // a sink; the failure is in its log and LastFailure all the same.
    EXPECT_EQ(failOnce(m_Session), "");
    EXPECT_NE(m_Session.LastFailure().find("NOWHERE"), std::string::npos) << m_Session.LastFailure();
    Orvane::Vendra::SetConsoleSink([&](std::string_view text) { routed += text; });
    EXPECT_EQ(failOnce(m_Session), "");
    Orvane::Vendra::SetConsoleSink(nullptr);
    EXPECT_EQ(routed, "");

    Orvane::DB::GFirebird printing(Orvane::DB::GSessionOptions{{}, true});
    ASSERT_EQ(printing.AttachDatabase(Orvane::Vendra::GSString(m_Path.c_str())), Orvane::DB::er_ok);
    const std::string byDefault = failOnce(printing);
    EXPECT_NE(byDefault.find("NOWHERE"), std::string::npos) << byDefault;

    Orvane::Vendra::SetConsoleSink([&](std::string_view text) { routed += text; });
    EXPECT_EQ(failOnce(printing), "");
    Orvane::Vendra::SetConsoleSink(nullptr);
    EXPECT_NE(routed.find("SQLCODE: -204"), std::string::npos) << routed;
    EXPECT_NE(routed.find("NOWHERE"), std::string::npos) << routed;

    // An empty sink is standard error again.
    EXPECT_EQ(failOnce(printing), byDefault);
    EXPECT_EQ(printing.DetachDatabase(), Orvane::DB::er_ok);
}

}  // namespace
}  // namespace DbTest
