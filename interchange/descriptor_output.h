#pragma once

#include <array>
#include <ostream>
#include <streambuf>
#include <string>

namespace Orvane::Interchange {

// A buffered output stream over a file descriptor that it does not own. The
// first write that fails (at any point: a buffer flush, the final flush)
// puts the stream in its bad state and keeps the system's error number, so
// that the failure can be reported with its cause instead of being lost as
// it is with standard output's own buffer.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int descriptor);
    ~DescriptorBuffer() override;
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

    // The error number of the first failed write, 0 when none failed.
    int Error() const { return m_Error; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override;

private:
    bool WriteAll(const char* data, std::size_t count);
    bool Drain();

    int m_Descriptor;
    int m_Error = 0;
    std::array<char, 1 << 16> m_Buffer{};
};

class DescriptorStream : public std::ostream {
public:
    explicit DescriptorStream(int descriptor);

    // Flushes the stream; the text of the first write error ("No space left
    // on device"), or empty when every write went through.
    std::string Finish();

private:
    DescriptorBuffer m_Buffer;
};

// Flushes `out`; the cause of a failed write on it, empty when there was
// none. A stream of another kind that failed gives a general text.
std::string FinishOutput(std::ostream& out);

}  // namespace Orvane::Interchange
