#include <gtest/gtest.h>

#include <orvane/platform/exceptions.h>
#include <orvane/platform/string.h>

using namespace Orvane::Platform;

TEST(StringTest, Latin1WideningKeepsEveryByteValue) {
    const std::string bytes("A\0\xE9\xFF", 4);
    EXPECT_EQ(FromLatin1(bytes), (String{u'A', 0, 0xE9, 0xFF}));
}

TEST(StringTest, Utf8RoundTripsAllUnitsIncludingLoneSurrogates) {
    const String text{u'a', 0xE9, 0x20AC, 0xD83D, 0xDE00, 0xD800, u'z'};  // ... U+1F600, a lone high surrogate
    const std::string utf8 = ToUtf8(text);
    EXPECT_EQ(utf8.substr(0, 10), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(FromUtf8(utf8), text);
}

TEST(StringTest, StrictUtf8KeepsEveryPlaneAndRefusesLoneSurrogates) {
    EXPECT_EQ(ToStrictUtf8(String{u'a', 0xE9, 0xFFFF, 0xD83D, 0xDE00, 0xDBFF, 0xDFFF}),
              "a\xC3\xA9\xEF\xBF\xBF\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
    EXPECT_EQ(ToStrictUtf8(String()), "");
    for (const String& bad : {String{0xD800}, String{u'a', 0xDC00}, String{0xDE00, 0xD83D}, String{0xD83D, u'x'}}) {
        EXPECT_FALSE(ToStrictUtf8(bad).has_value()) << ToUtf8(bad);
    }
}

TEST(StringTest, MalformedUtf8IsRefused) {
    for (const char* bad : {"\xC3", "\xC0\x80", "\xE0\x80\x80", "\xF5\x80\x80\x80", "a\x80", "\xF4\x90\x80\x80"})
        EXPECT_THROW(FromUtf8(bad), ArgumentException) << bad;
}

TEST(StringTest, UpperTrimAndSearch) {
    EXPECT_EQ(ToUpper(u"items_\u00e9\u00ff\u0142\u03c9\u044f$1"), u"ITEMS_\u00c9\u0178\u0141\u03a9\u042f$1");
    EXPECT_EQ(ToUpper(u"\u00f7\u00df"), u"\u00f7\u00df");  // no single-unit upper case
    EXPECT_TRUE(EqualsIgnoreCase(u"Name", u"nAME"));
    EXPECT_FALSE(EqualsIgnoreCase(u"Name", u"Names"));

    EXPECT_EQ(Trim(u" \t\r\n\u00a0\u3000ABC  D\u2029 "), u"ABC  D");
    EXPECT_EQ(Trim(u"   "), u"");

    EXPECT_EQ(Replace(u"a\"b\"\"", u"\"", u"\"\""), u"a\"\"b\"\"\"\"");
    EXPECT_EQ(Replace(u"1,5", u",", u"."), u"1.5");
    EXPECT_THROW(Replace(u"x", u"", u"y"), ArgumentException);
    EXPECT_TRUE(Contains(u"MYRDB$DATA", u"RDB$"));
    EXPECT_TRUE(StartsWith(u"CREATE INDEX X", u"CREATE INDEX "));
    EXPECT_FALSE(StartsWith(u"CREATE", u"CREATE INDEX "));
    EXPECT_EQ(ToString(INT64_MIN), u"-9223372036854775808");
}

TEST(ExceptionTest, MessagesAndHierarchy) {
    EXPECT_STREQ(ApplicationException().what(), "Error in the application.");
    EXPECT_STREQ(FileNotFoundException().what(), "Unable to find the specified file.");
    const Exception wide(String(u"caf\u00e9"));
    EXPECT_STREQ(wide.what(), "caf\xC3\xA9");
    EXPECT_EQ(Exception("caf\xC3\xA9").Message(), u"caf\u00e9");
    // A message that is not UTF-8 is kept byte by byte rather than lost.
    EXPECT_EQ(Exception("caf\xE9").Message(), u"caf\u00e9");

    // General errors are not application errors.
    auto caughtAsApplication = [](auto thrower) {
        try {
            thrower();
        } catch (const ApplicationException&) {
            return true;
        } catch (const Exception&) {
            return false;
        }
        return false;
    };
    EXPECT_TRUE(caughtAsApplication([] { throw ApplicationException("Internal Error"); }));
    EXPECT_FALSE(caughtAsApplication([] { throw Exception("Unable to load Database"); }));
    EXPECT_FALSE(caughtAsApplication([] { throw ArgumentNullException(); }));
    EXPECT_FALSE(caughtAsApplication([] { throw FileNotFoundException(); }));
    EXPECT_THROW(throw ArgumentOutOfRangeException(), ArgumentException);
    EXPECT_THROW(throw ArgumentNullException(), ArgumentException);
}
