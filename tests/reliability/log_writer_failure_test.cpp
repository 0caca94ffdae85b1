// The log writer when its file cannot be written: each piece of a record that
// fails prints its own line on standard error, Write reports false, and the
// caller goes on. Covers the ways a file system refuses a write: a path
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

#include "core/glogger.h"
#include "temp_dir.h"

namespace {

using Vendra::GLogger;
using Vendra::GString;

std::string FailureLine(const std::string& in_Error) {
    return "Error in module : GLogger Error " + in_Error + " in file : Error#: line # 0\n";
}

const std::string kAllFourLines = FailureLine("Error writing timestamp") + FailureLine("Error writing msg identifier")
                                  + FailureLine("Error writing the msg to log") + FailureLine("Error writing a newline");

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

std::filesystem::path FullDevice(const std::filesystem::path&) {
    return "/dev/full";
}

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
        const bool written = logger.Write(Vendra::sv_error, GString(u"attach failed \u0416"));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(written);
        EXPECT_EQ(err, kAllFourLines);
    }

    // A continuation record has no time stamp and no closing line break.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(logger.Write(Vendra::sv_continuation, GString(u"more")));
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
            const bool written = logger.Write(Vendra::sv_error, GString(u"message"));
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
