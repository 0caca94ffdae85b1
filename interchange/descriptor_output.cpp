#include "interchange/descriptor_output.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace Orvane::Interchange {

DescriptorBuffer::DescriptorBuffer(int descriptor) : m_Descriptor(descriptor) {
    setp(m_Buffer.data(), m_Buffer.data() + m_Buffer.size());
}

// Whatever is still buffered goes out; a failure here can no longer be
// reported, which is why the owner calls Finish first.
DescriptorBuffer::~DescriptorBuffer() { Drain(); }

bool DescriptorBuffer::WriteAll(const char* data, std::size_t count) {
    if (m_Error != 0) {
        return false;
    }
    while (count > 0) {
        const ssize_t written = ::write(m_Descriptor, data, count);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            m_Error = errno;
            return false;
        }
        data += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

bool DescriptorBuffer::Drain() {
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    setp(m_Buffer.data(), m_Buffer.data() + m_Buffer.size());
    return WriteAll(m_Buffer.data(), pending);
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
    if (!Drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize DescriptorBuffer::xsputn(const char* data, std::streamsize count) {
    if (m_Error != 0) {
        return 0;
    }
    if (count <= epptr() - pptr()) {
        std::memcpy(pptr(), data, static_cast<std::size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }
    // Longer than the room left: what is buffered goes first, then the text
    // itself in one write.
    if (!Drain() || !WriteAll(data, static_cast<std::size_t>(count))) {
        return 0;
    }
    return count;
}

int DescriptorBuffer::sync() { return Drain() ? 0 : -1; }

DescriptorStream::DescriptorStream(int descriptor) : std::ostream(nullptr), m_Buffer(descriptor) { rdbuf(&m_Buffer); }

std::string DescriptorStream::Finish() {
    flush();
    return m_Buffer.Error() != 0 ? std::strerror(m_Buffer.Error()) : std::string();
}

std::string FinishOutput(std::ostream& out) {
    if (auto* stream = dynamic_cast<DescriptorStream*>(&out)) {
        return stream->Finish();
    }
    out.flush();
    return out ? std::string() : std::string("the write failed");
}

}  // namespace Orvane::Interchange
