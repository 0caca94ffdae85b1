#include <orvane/core/gstring.h>

#include <gtest/gtest.h>

namespace {

using Orvane::Vendra::GSString;
using Orvane::Vendra::GString;

TEST(GStringTest, LatinOneSurvivesNarrowAndWideRoundTrips) {
    const GString wide(u"caf\u00e9 \u00ff\u0001");
    const GSString narrow(wide);
    ASSERT_EQ(narrow.size(), wide.size());
    EXPECT_EQ(narrow[3], 0xE9);
    EXPECT_EQ(GString(narrow), wide);

    const std::string allBytes = [] {
        std::string s;
        for (int b = 1; b < 256; ++b)
            s.push_back(static_cast<char>(b));
        return s;
    }();
    const GSString bytes(allBytes.c_str());
    EXPECT_EQ(GSString(GString(bytes)), bytes);
}

TEST(GStringTest, WideningZeroExtendsEachByte) {
    const GString wide(
        "\xff"
        "A");
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0], u'\u00ff');
    EXPECT_EQ(wide[1], u'A');
}

TEST(GStringTest, NarrowingKeepsLowByteAndCountsEmbeddedZero) {
    const GSString euro(GString(u"\u20ac"));
    ASSERT_EQ(euro.size(), 1u);
    EXPECT_EQ(euro[0], 0xAC);

    const GSString cut(GString(u"a\u0100b"));
    EXPECT_EQ(cut.size(), 3u);
    EXPECT_EQ(cut[1], 0);
    EXPECT_STREQ(cut.c_str(), "a");
}

TEST(GStringTest, HostStringStopsAtFirstZeroUnit) {
    const std::u16string host(u"ab\0cd", 5);
    const GString text(host);
    EXPECT_EQ(text.size(), 2u);
    EXPECT_EQ(text, GString(u"ab"));
    EXPECT_EQ(GString(std::u16string(u"plain")).size(), 5u);
}

TEST(GStringTest, PointerConstructorsStopAtZeroAndCountedOnesDoNot) {
    const char16_t units[] = {u'x', u'y', 0, u'z', 0};
    EXPECT_EQ(GString(units).size(), 2u);
    EXPECT_EQ(GString(units, 4).size(), 4u);
    EXPECT_EQ(GSString("ab\0c", 4).size(), 4u);
    EXPECT_TRUE(GString(static_cast<const char16_t*>(nullptr)).empty());
    EXPECT_TRUE(GSString(static_cast<const char*>(nullptr)).empty());
}

TEST(GStringTest, ToUpperChangesOnlyAsciiLetters) {
    const GSString query("select * from t");
    EXPECT_EQ(query.ToUpper(), GSString("SELECT * FROM T"));
    EXPECT_EQ(query, GSString("select * from t"));  // unchanged
    EXPECT_EQ(GSString("\xe9z{`@").ToUpper(), GSString("\xe9Z{`@"));
}

TEST(GStringTest, ConcatenationWidensTheNarrowSide) {
    const GString mixed = "abc" + GString(u"d\u00e9f");
    EXPECT_EQ(mixed.size(), 6u);
    EXPECT_EQ(mixed, GString(u"abcd\u00e9f"));

    EXPECT_EQ(GString(u"a") + GSString("\xe9"), GString(u"a\u00e9"));
    EXPECT_EQ(GSString("\xe9") + GString(u"\u20ac"), GString(u"\u00e9\u20ac"));
    EXPECT_EQ(GString(u"a") + u"b", GString(u"ab"));
    EXPECT_EQ(GString(u"a") + "b", GString(u"ab"));

    EXPECT_EQ(GSString("ab") + GSString("cd"), GSString("abcd"));
    EXPECT_EQ(GSString("ab") + "cd", GSString("abcd"));
    EXPECT_EQ("ab" + GSString("cd"), GSString("abcd"));
}

TEST(GStringTest, EmptyOperandsGiveEmptyResults) {
    EXPECT_TRUE((GString() + GString()).empty());
    EXPECT_TRUE((GSString() + GSString()).empty());
    EXPECT_TRUE(GSString().ToUpper().empty());
    EXPECT_EQ(GString().c_str()[0], u'\0');
    EXPECT_EQ(GSString().c_str()[0], '\0');
}

}  // namespace
