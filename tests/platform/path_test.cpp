#include <gtest/gtest.h>

#include <orvane/platform/path.h>

using namespace Orvane::Platform;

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
        {u"localhost:/dir/f.fdb", u"localhost:/dir", u"f.fdb"},
        {u"localhost:f.fdb", u"", u"localhost:f.fdb"},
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
        {u"", u"x.fdb", u"x.fdb"}, {u"a", u"b", u"a/b"},
        {u"a/", u"b", u"a/b"},     {u"a", u"/b", u"/b"},
        {u"a", u"", u"a"},         {u"/", u"b.fdb", u"/b.fdb"},
        {u"", u"", u""},           {u"localhost:", u"f", u"localhost:/f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Path::Combine(c.a, c.b), c.joined) << ToUtf8(c.a) << " + " << ToUtf8(c.b);
}

// The database path is rebuilt from its directory and file name before use;
// local and server paths must come out as they went in.
TEST(PathTest, NormalisationKeepsDatabasePaths) {
    for (const char16_t* path : {u"localhost:/dir/f.fdb", u"localhost:/f.fdb", u"/tmp/x/t.fdb", u"rel/t.fdb", u"t.fdb",
                                 u"/t.fdb", u"server:C:/db/t.fdb"})
        EXPECT_EQ(Path::Combine(Path::GetDirectoryName(path), Path::GetFileName(path)), path) << ToUtf8(path);
}
