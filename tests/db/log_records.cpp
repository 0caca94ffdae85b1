#include "log_records.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace DbTest {

namespace {

constexpr std::size_t kStampLength = 20;
const std::string kBanner = "\r\n  #ERROR :\r\n\t";

}  // namespace

bool EndsWith(const std::string& in_Text, const std::string& in_End) {
    return in_Text.size() >= in_End.size() &&
           in_Text.compare(in_Text.size() - in_End.size(), in_End.size(), in_End) == 0;
}

std::string LogText(const std::filesystem::path& in_File) {
    std::ifstream in(in_File, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xff\xfe");
    EXPECT_EQ(bytes.size() % 2, 0u);
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        EXPECT_EQ(bytes[i + 1], 0) << "unit above 255 at byte " << i;
        text.push_back(bytes[i]);
    }
    return text;
}

std::vector<std::string> ErrorRecords(const std::filesystem::path& in_File) {
    const std::string text = LogText(in_File);
    std::vector<std::string> records;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t banner = pos + kStampLength;
        if (text.compare(banner, kBanner.size(), kBanner) != 0) {
            ADD_FAILURE() << "no error banner at " << banner << " in: " << text;
            break;
        }
        const std::size_t start = banner + kBanner.size();
        // The record ends with "\r\n" followed by the next record's stamp and banner, or by the end.
        std::size_t end = text.find("\r\n", start);
        while (end != std::string::npos && end + 2 != text.size() &&
               text.compare(end + 2 + kStampLength, kBanner.size(), kBanner) != 0) {
            end = text.find("\r\n", end + 1);
        }
        if (end == std::string::npos) {
            ADD_FAILURE() << "record without its line break in: " << text;
            break;
        }
        records.push_back(text.substr(start, end - start));
        pos = end + 2;
    }
    return records;
}

}  // namespace DbTest
