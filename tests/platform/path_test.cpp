#include <gtest/gtest.h>

#include <orvane/platform/path.h>

using namespace Orvane::Platform;

// The client library's rule: a colon that is neither the first nor the last
// character sends the path to a server (tests/db/server_path_test.cpp
// checks the same paths against the client library itself).
TEST(PathTest, ServerPaths) {
    struct Case {
        const char* path;
        std::size_t prefix;  // 0: a local file
    };
    const Case cases[] = {
        {"localhost:/data/a.fdb", 10},
        {"db.example.org/3051:/data/a.fdb", 20},
        {"host/gds_db:/a.fdb", 12},          // a service name for the port
        {"h:/a.fdb", 2},                     // a one-letter host
        {"C:/data/a.fdb", 2},                // no drive letters on this platform
        {"host:alias", 5},                   // an alias the server knows
        {"/data/odd:name.fdb", 10},          // the client sends it to a server too
        {"inet://localhost/data/a.fdb", 7},  // the URL form
        {"[::1]:/a.fdb", 6},                 // an IPv6 address
        {"/data/a.fdb", 0},
        {"a.fdb", 0},
        {":a.fdb", 0},  // a colon first or last: a file
        {"a.fdb:", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Path::ServerPrefixLength(std::string_view(c.path)), c.prefix) << c.path;
        EXPECT_EQ(Path::IsServerPath(std::string_view(c.path)), c.prefix > 0) << c.path;
        EXPECT_EQ(Path::IsServerPath(FromUtf8(c.path)), c.prefix > 0) << c.path;
    }
}

TEST(PathTest, DirectoryAndFileNames) {
    struct Case {
        const char16_t* path;
        const char16_t* directory;
        const char16_t* file;
    };
    const Case cases[] = {
        {u"a/b.fdb", u"a", u"b.fdb"},
        {u"b.fdb", u"", u"b.fdb"},
        {u"/b.fdb", u"/", u"b.fdb"},
        {u"/x/y/b.fdb", u"/x/y", u"b.fdb"},
        {u"a//b.fdb", u"a", u"b.fdb"},
        {u"dir/", u"dir", u""},
        {u"", u"", u""},
        // A server part is the root of the path on the server.
        {u"localhost:/dir/f.fdb", u"localhost:/dir", u"f.fdb"},
        {u"localhost:/f.fdb", u"localhost:/", u"f.fdb"},
        {u"localhost:f.fdb", u"localhost:", u"f.fdb"},
        {u"host/3051:f.fdb", u"host/3051:", u"f.fdb"},
        {u"inet://f.fdb", u"inet://", u"f.fdb"},
        {u"inet://host/d/f.fdb", u"inet://host/d", u"f.fdb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Path::GetDirectoryName(c.path), c.directory) << ToUtf8(c.path);
        EXPECT_EQ(Path::GetFileName(c.path), c.file) << ToUtf8(c.path);
    }
}

TEST(PathTest, Combine) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        const char16_t* joined;
    };
    const Case cases[] = {
        {u"", u"x.fdb", u"x.fdb"},
        {u"a", u"b", u"a/b"},
        {u"a/", u"b", u"a/b"},
        {u"a", u"/b", u"/b"},
        {u"a", u"", u"a"},
        {u"/", u"b.fdb", u"/b.fdb"},
        {u"", u"", u""},
        {u"localhost:", u"f", u"localhost:f"},
        {u"inet://", u"f", u"inet://f"},
        {u"/data", u"localhost:/f.fdb", u"localhost:/f.fdb"},  // a server path stands alone
    };
    for (const auto& c : cases)
        EXPECT_EQ(Path::Combine(c.a, c.b), c.joined) << ToUtf8(c.a) << " + " << ToUtf8(c.b);
}

// The database path is rebuilt from its directory and file name before use;
// local and server paths must come out as they went in.
TEST(PathTest, NormalisationKeepsDatabasePaths) {
    for (const char16_t* path : {u"localhost:/dir/f.fdb", u"localhost:/f.fdb", u"/tmp/x/t.fdb", u"rel/t.fdb", u"t.fdb",
                                 u"/t.fdb", u"server:C:/db/t.fdb", u"host:alias", u"host/3051:alias", u"inet://t.fdb",
                                 u"inet://host/d/t.fdb", u"inet4://host:3051/d/t.fdb"})
        EXPECT_EQ(Path::Combine(Path::GetDirectoryName(path), Path::GetFileName(path)), path) << ToUtf8(path);
}
