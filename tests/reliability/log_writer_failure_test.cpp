// The log writer when its file cannot be written: each piece of a record that
// fails prints its own line on standard error, Write reports false, and the
// caller goes on (a whole session's results stay the same). Covers the ways a file system refuses a write: a path
// through a regular file, a directory standing where the file should be, a
// full device (the failure shows only when the data is flushed), and a
// directory that the writing user may not write into.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <orvane/authoring/gauthoring.h>
#include "authoring_fixture.h"
#include <orvane/core/glogger.h>
#include "reliability_support.h"
#include "test_database.h"
#include "temp_dir.h"

namespace Platform = Orvane::Platform;

namespace {

using Orvane::Vendra::GLogger;
using Orvane::Vendra::GString;

std::string FailureLine(const std::string& in_Error) {
    return "Error in module : GLogger Error " + in_Error + " in file : Error#: line # 0\n";
}

const std::string kAllFourLines = FailureLine("Error writing timestamp") + FailureLine("Error writing msg identifier") +
                                  FailureLine("Error writing the msg to log") + FailureLine("Error writing a newline");

struct UnwritableCase {
    const char* name;
    // Prepares the directory and returns the log file's path in it.
    std::filesystem::path (*make)(const std::filesystem::path& dir);
};

std::filesystem::path ThroughRegularFile(const std::filesystem::path& dir) {
    std::ofstream(dir / "plain-file") << "x";
    return dir / "plain-file" / "database_fb.log";
}

std::filesystem::path DirectoryInTheWay(const std::filesystem::path& dir) {
    std::filesystem::create_directory(dir / "database_fb.log");
    return dir / "database_fb.log";
}

std::filesystem::path FullDevice(const std::filesystem::path&) { return "/dev/full"; }

void PrintTo(const UnwritableCase& in_Case, std::ostream* out) { *out << in_Case.name; }

class UnwritableLog : public testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableLog, EveryRecordFailsPieceByPieceOnStandardError) {
    TestSupport::ScopedTempDir dir;
    const std::filesystem::path path = GetParam().make(dir.path());

    testing::internal::CaptureStderr();
    GLogger logger{GString(path.u16string())};  // creating the file fails silently
    const std::string atConstruction = testing::internal::GetCapturedStderr();
    EXPECT_EQ(atConstruction, "");

    for (int record = 0; record < 2; ++record) {  // the writer stays usable after a failure
        testing::internal::CaptureStderr();
        const bool written = logger.Write(Orvane::Vendra::sv_error, GString(u"attach failed \u0416"));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(written);
        EXPECT_EQ(err, kAllFourLines);
    }

    // A continuation record has no time stamp and no closing line break.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(logger.Write(Orvane::Vendra::sv_continuation, GString(u"more")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              FailureLine("Error writing msg identifier") + FailureLine("Error writing the msg to log"));
}

INSTANTIATE_TEST_SUITE_P(Reliability, UnwritableLog,
                         testing::Values(UnwritableCase{"ThroughRegularFile", ThroughRegularFile},
                                         UnwritableCase{"DirectoryInTheWay", DirectoryInTheWay},
                                         UnwritableCase{"FullDevice", FullDevice}),
                         [](const testing::TestParamInfo<UnwritableCase>& info) { return info.param.name; });

// Root ignores permission bits, so the writer runs in a child process that
// has given up root for an unprivileged user before it writes into a
// directory without write permission.
TEST(UnwritableLogDeathTest, DirectoryWithoutWritePermission) {
    TestSupport::ScopedTempDir dir;
    const std::filesystem::path readOnly = dir / "read-only";
    std::filesystem::create_directory(readOnly);
    ::chmod(readOnly.c_str(), 0555);
    const std::filesystem::path path = readOnly / "database_fb.log";

    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                std::_Exit(3);
            }
            GLogger logger{GString(path.u16string())};
            const bool written = logger.Write(Orvane::Vendra::sv_error, GString(u"message"));
            std::_Exit(written ? 1 : 0);
        },
        testing::ExitedWithCode(0),
        "Error writing timestamp in file : Error#: line # 0\n"
        ".*Error writing msg identifier in file : Error#: line # 0\n"
        ".*Error writing the msg to log in file : Error#: line # 0\n"
        ".*Error writing a newline in file : Error#: line # 0\n");
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace

namespace {

// The same work with a log that cannot be written: the working directory's
// "database_fb.log" is a link to the full device, or to a path through a
// regular file. Every result is the one a writable log gives; the failed
// records show on standard error.
std::string Work(const TestSupport::ScopedTempDir& in_Dir) {
    using Orvane::Data::DataException;
    using Orvane::Data::GAuthoring;
    std::string results;
    const std::string path = TestSupport::DatabasePath(in_Dir.path(), "work.fdb");
    auto db = GAuthoring::Create(Platform::FromUtf8(path));
    if (db == nullptr)
        return "create failed";
    results += GAuthoring::Create(Platform::FromUtf8(path)) == nullptr ? "second create refused\n" : "second create!\n";
    db->Save(AuthoringTest::MakeTable(u"ITEMS",
                                      {{u"ID", Platform::DataType::Int32}, {u"NAME", Platform::DataType::String, 8}},
                                      {{int32_t{7}, Platform::String(u"lamp")}}),
             nullptr);
    results += Reliability::Contents(*db->Table(u"ITEMS"));
    for (const std::u16string name : {u"MISSING", u"ITEMS"}) {
        try {
            // The second save fails on its row (the text is longer than the column).
            if (name == u"MISSING") {
                db->Table(name);
            } else {
                db->Save(AuthoringTest::MakeTable(u"ITEMS", {{u"NAME", Platform::DataType::String, 2}},
                                                  {{Platform::String(u"too long")}}),
                         nullptr);
            }
            results += "no error\n";
        } catch (const DataException& e) {
            results += "DataException " + std::to_string(static_cast<int>(e.ErrorState())) + " row " +
                       std::to_string(e.RowId()) + "\n";
        } catch (const Platform::Exception& e) {
            results += std::string("Exception ") + e.what() + "\n";
        }
    }
    results += Reliability::Contents(*db->Table(u"ITEMS"));
    return results;
}

struct BrokenLog {
    const char* name;
    void (*make)(const std::filesystem::path& dir);
};

void PrintTo(const BrokenLog& in_Case, std::ostream* out) { *out << in_Case.name; }

class SessionWithBrokenLog : public testing::TestWithParam<BrokenLog> {};

TEST_P(SessionWithBrokenLog, ResultsAreThoseOfAWritableLog) {
    std::string expected;
    {
        TestSupport::ScopedTempDir dir;
        expected = Work(dir);
    }
    TestSupport::ScopedTempDir dir;
    GetParam().make(dir.path());
    testing::internal::CaptureStderr();
    const std::string results = Work(dir);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(results, expected);
    EXPECT_NE(err.find(FailureLine("Error writing the msg to log")), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Reliability, SessionWithBrokenLog,
                         testing::Values(BrokenLog{"FullDevice",
                                                   [](const std::filesystem::path& dir) {
                                                       std::filesystem::create_symlink("/dev/full",
                                                                                       dir / "database_fb.log");
                                                   }},
                                         BrokenLog{"ThroughRegularFile",
                                                   [](const std::filesystem::path& dir) {
                                                       std::filesystem::create_symlink(ThroughRegularFile(dir),
                                                                                       dir / "database_fb.log");
                                                   }}),
                         [](const testing::TestParamInfo<BrokenLog>& info) { return info.param.name; });

}  // namespace
