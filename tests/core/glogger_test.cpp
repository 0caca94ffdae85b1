#include <orvane/core/glogger.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <orvane/core/debug_output.h>
#include "temp_dir.h"

namespace {

using namespace std::string_literals;

using Orvane::Vendra::GLogger;
using Orvane::Vendra::GString;

std::string ReadBytes(const std::filesystem::path& in_Path) {
    std::ifstream in(in_Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The UTF-16LE bytes of a text given as units.
std::string Units(std::u16string_view in_Text) {
    std::string out;
    for (char16_t u : in_Text) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    return out;
}

// True when the 20 units are a time stamp "MM/DD/YY at hh:mm:ss".
bool IsTimeStamp(const std::string& in_Bytes) {
    const std::string shape = "dd/dd/dd at dd:dd:dd";
    if (in_Bytes.size() != shape.size() * 2)
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = in_Bytes[2 * i];
        if (in_Bytes[2 * i + 1] != 0)
            return false;
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i])
            return false;
    }
    return true;
}

// Captures the wide debugger output while it lives.
class DebugCapture {
public:
    DebugCapture() {
        Orvane::Vendra::SetDebugOutputSink([this](std::u16string_view t) { m_Text += t; });
    }
    ~DebugCapture() { Orvane::Vendra::SetDebugOutputSink(nullptr); }
    const std::u16string& Text() const { return m_Text; }

private:
    std::u16string m_Text;
};

const std::string kMark = "\xff\xfe";

TEST(GLoggerTest, ConstructionEmptiesAnExistingFileToTheMark) {
    TestSupport::ScopedTempDir dir;
    std::ofstream(dir / "database_fb.log") << "old content";
    const GLogger logger(GString("database_fb.log"));
    EXPECT_EQ(ReadBytes(dir / "database_fb.log"), kMark);
    EXPECT_EQ(logger.Path(), GString((std::filesystem::absolute(dir.path()) / "database_fb.log").u16string()));
}

TEST(GLoggerTest, ErrorRecordIsByteExactAndGoesToTheDebugger) {
    TestSupport::ScopedTempDir dir;
    DebugCapture debug;
    GLogger logger(GString("x.log"));
    EXPECT_TRUE(logger.Write(Orvane::Vendra::sv_error, GString("abc")));

    const std::string bytes = ReadBytes(dir / "x.log");
    ASSERT_EQ(bytes.size(), 2u + 2 * (20 + 15 + 3 + 2));
    EXPECT_EQ(bytes.substr(0, 2), kMark);
    EXPECT_TRUE(IsTimeStamp(bytes.substr(2, 40)));
    EXPECT_EQ(bytes.substr(42), Units(u"\r\n  #ERROR :\r\n\tabc\r\n"));
    EXPECT_EQ(debug.Text(), u"abc\r\n");
}

TEST(GLoggerTest, BannersBySeverity) {
    struct Case {
        std::int32_t severity;
        std::u16string banner;
    };
    const Case cases[] = {
        {1, u"\r\n\tWARNING : \t"},
        {2, u"\r\n  #ERROR :\r\n\t"},
        {3, u"\r\n  ###CRITICAL### :\r\n\t"},
        {5, u"\r\n  #############\r\n  FATAL ERROR :\r\n  #############\r\n\t"},
        {0, u"\r\n\t"},
        {6, u"\r\n\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.severity);
        TestSupport::ScopedTempDir dir;
        GLogger logger(GString("x.log"));
        EXPECT_TRUE(logger.Write(static_cast<Orvane::Vendra::ESeverity>(c.severity), GString("m")));
        const std::string bytes = ReadBytes(dir / "x.log");
        ASSERT_GT(bytes.size(), 42u);
        EXPECT_TRUE(IsTimeStamp(bytes.substr(2, 40)));
        EXPECT_EQ(bytes.substr(42), Units(c.banner + u"m\r\n"));
    }
}

TEST(GLoggerTest, ContinuationHasNoStampNoLineBreakNoDebugOutput) {
    TestSupport::ScopedTempDir dir;
    DebugCapture debug;
    GLogger logger(GString("x.log"));
    EXPECT_TRUE(logger.Write(Orvane::Vendra::sv_continuation, GString("more")));
    EXPECT_EQ(ReadBytes(dir / "x.log"), kMark + Units(u"\r\nmore"));
    EXPECT_TRUE(debug.Text().empty());
}

TEST(GLoggerTest, UnitsAboveLatinOneAreWrittenUnchanged) {
    TestSupport::ScopedTempDir dir;
    GLogger logger(GString("x.log"));
    logger.Write(Orvane::Vendra::sv_continuation, GString(u"\u20ac\u0100"));
    EXPECT_EQ(ReadBytes(dir / "x.log"), kMark + "\r\0\n\0\xac\x20\x00\x01"s);
}

TEST(GLoggerTest, UnopenableFilePrintsFourLinesAndFails) {
    TestSupport::ScopedTempDir dir;
    DebugCapture debug;
    GLogger logger(GString("missing/x.log"));
    testing::internal::CaptureStderr();
    const bool written = logger.Write(Orvane::Vendra::sv_error, GString("lost"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written);
    EXPECT_EQ(err,
              "Error in module : GLogger Error Error writing timestamp in file : Error#: line # 0\n"
              "Error in module : GLogger Error Error writing msg identifier in file : Error#: line # 0\n"
              "Error in module : GLogger Error Error writing the msg to log in file : Error#: line # 0\n"
              "Error in module : GLogger Error Error writing a newline in file : Error#: line # 0\n");
    EXPECT_EQ(debug.Text(), u"lost\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(GLoggerTest, NameOutsideLatinOneOpensTheFileItNames) {
    TestSupport::ScopedTempDir dir;
    GLogger logger(GString(u"\u65e5\u672c.log"));
    EXPECT_TRUE(logger.Write(Orvane::Vendra::sv_continuation, GString("x")));
    EXPECT_EQ(ReadBytes(dir.path() / std::filesystem::path(u"\u65e5\u672c.log")), kMark + Units(u"\r\nx"));
}

TEST(GLoggerTest, TimeStampHasTwentyCharacters) {
    const std::string stamp = GLogger::TimeStamp();
    EXPECT_TRUE(IsTimeStamp(Units(GString(stamp.c_str()).view())));
}

}  // namespace
