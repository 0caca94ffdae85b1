// The library's rule for a server path against the Firebird client library
// itself: each path is attached with a short connect timeout, and the
// failure tells whether the client opened it as a local file (its message
// names the whole path as the file) or sent it to a server (a network
// failure, or a server's message naming only the path on the server). No
// path reaches a host name that needs a name service, nor a port where a
// server may listen.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "db/gfirebird.h"
#include <orvane/db/session_settings.h>
#include <orvane/platform/path.h>
#include "temp_dir.h"

namespace {

using namespace Orvane::DB;

TEST(ServerPath, TheRuleIsTheClientLibrarysOwn) {
    TestSupport::ScopedTempDir dir;
    ASSERT_TRUE(SessionSettings::SetConnectTimeout(std::chrono::seconds(1)));
    for (const std::string path : {
             "0/1:/nonexistent/a.fdb",            // a one-letter host (0.0.0.0), port 1
             "localhost/no-such-service:/a.fdb",  // a port that is not a number
             "localhost/1:/nonexistent/a.fdb",    // a host and a port
             "/nonexistent/odd:name.fdb",         // a colon after a folder
             "/nonexistent/a.fdb:",               // a colon last
             ":a.fdb",                            // a colon first
             "/nonexistent/a.fdb",                // no colon
         }) {
        SCOPED_TRACE(path);
        GFirebird session;
        ASSERT_NE(session.AttachDatabase(Orvane::Vendra::GSString(std::string_view(path))), er_ok);
        const std::string& failure = session.LastFailure();
        const bool openedAsFile = failure.find("for file \"" + path + "\"") != std::string::npos;
        EXPECT_EQ(Orvane::Platform::Path::IsServerPath(std::string_view(path)), !openedAsFile) << failure;
    }
    SessionSettings::Reset();
}

}  // namespace
