#include "interchange/database_header.h"

#include <array>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

namespace Orvane::Interchange {

namespace {

// The fields of the header page that tell a database file: the page type
// at byte 0, the page size at 16 and the structure version at 18, both
// 16-bit little-endian, as the engine writes them on this machine.
constexpr std::size_t kHeaderBytes = 20;
constexpr unsigned char kHeaderPageType = 1;

unsigned Word(const std::array<unsigned char, kHeaderBytes>& in_Bytes, std::size_t in_At) {
    return static_cast<unsigned>(in_Bytes[in_At]) | static_cast<unsigned>(in_Bytes[in_At + 1]) << 8;
}

}  // namespace

DatabaseHeader ReadDatabaseHeader(const std::string& path) {
    // Non-blocking: a FIFO that replaced the file meanwhile must not hold
    // the command; it reads as no database.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        return DatabaseHeader::unreadable;
    }
    std::array<unsigned char, kHeaderBytes> bytes{};
    std::size_t read = 0;
    while (read < bytes.size()) {
        const ssize_t n = ::pread(descriptor, bytes.data() + read, bytes.size() - read, static_cast<off_t>(read));
        if (n < 0) {
            ::close(descriptor);
            return DatabaseHeader::unreadable;
        }
        if (n == 0) {
            break;
        }
        read += static_cast<std::size_t>(n);
    }
    ::close(descriptor);
    if (read < bytes.size() || bytes[0] != kHeaderPageType) {
        return DatabaseHeader::none;
    }
    const unsigned pageSize = Word(bytes, 16);
    const unsigned major = Word(bytes, 18) & 0x7FFFu;
    const bool pageSizeFits = pageSize >= 1024 && pageSize <= 32768 && (pageSize & (pageSize - 1)) == 0;
    return pageSizeFits && major >= 8 && major <= 15 ? DatabaseHeader::database : DatabaseHeader::none;
}

}  // namespace Orvane::Interchange
