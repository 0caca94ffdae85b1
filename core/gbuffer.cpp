// The block-chained write buffer and the bounded read buffer.
#include <orvane/core/gbuffer.h>

#include "core/little_endian.h"

#include <algorithm>
#include <cstring>

namespace Orvane::Vendra {

GIBuffer::GIBuffer(std::uint32_t in_BlockSize) : m_BlockSize(in_BlockSize == 0 ? kDefaultBlockSize : in_BlockSize) {
    AddBlock();
}

void GIBuffer::AddBlock() {
    m_Blocks.push_back(std::make_unique<std::uint8_t[]>(m_BlockSize));
    m_Block = m_Blocks.back().get();
    m_Pos = 0;
}

GIBuffer& GIBuffer::Write(const void* in_Source, std::uint32_t in_Count) {
    const auto* source = static_cast<const std::uint8_t*>(in_Source);
    m_Total += in_Count;
    while (in_Count > 0) {
        const std::uint32_t room = m_BlockSize - m_Pos;
        if (room == 0) {
            AddBlock();
            continue;
        }
        const std::uint32_t chunk = std::min(room, in_Count);
        if (source != nullptr) {
            std::memcpy(m_Block + m_Pos, source, chunk);
            source += chunk;
        } else {
            std::memset(m_Block + m_Pos, 0, chunk);
        }
        m_Pos += chunk;
        in_Count -= chunk;
    }
    m_Written = true;
    return *this;
}

GIBuffer& GIBuffer::WriteString(const GSString& in_Text) {
    // Names are short; a text beyond 4 GiB cannot be described by the 4-byte
    // length, so it is written cut to what the length can say.
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(in_Text.size(), UINT32_MAX));
    std::uint8_t prefix[4];
    LittleEndian::Store(length, prefix);
    Write(prefix, 4);
    return Write(in_Text.c_str(), length);
}

std::vector<std::uint8_t> GIBuffer::Bytes() const {
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(m_Total));
    for (std::size_t i = 0; i < m_Blocks.size(); ++i) {
        const std::uint32_t used = i + 1 == m_Blocks.size() ? m_Pos : m_BlockSize;
        out.insert(out.end(), m_Blocks[i].get(), m_Blocks[i].get() + used);
    }
    return out;
}

GOBuffer::GOBuffer(const std::uint8_t* in_Data, std::size_t in_Length)
    : m_Length(in_Data == nullptr ? 0 : in_Length), m_Data(in_Data) {}

GOBuffer::GOBuffer(const std::vector<std::uint8_t>& in_Data) : GOBuffer(in_Data.data(), in_Data.size()) {}

GOBuffer& GOBuffer::Read(void* out_Destination, std::uint32_t in_Count) {
    if (in_Count > Remaining()) {
        if (out_Destination != nullptr) {
            std::memset(out_Destination, 0, in_Count);
        }
        m_Pos = m_Length;
        m_Failed = true;
        return *this;
    }
    if (out_Destination != nullptr && in_Count > 0) {
        std::memcpy(out_Destination, m_Data + m_Pos, in_Count);
    }
    m_Pos += in_Count;
    return *this;
}

GOBuffer& GOBuffer::ReadString(GSString& out_Text) {
    std::uint8_t prefix[4];
    Read(prefix, 4);
    const std::uint32_t length = m_Failed ? 0 : LittleEndian::Load<std::uint32_t>(prefix);
    if (m_Failed || length > Remaining()) {
        // Never allocate from a length the stream cannot hold.
        Read(nullptr, length);
        out_Text = GSString();
        return *this;
    }
    // The zero-terminated reading: a zero byte among the L bytes ends the text.
    const char* start = reinterpret_cast<const char*>(m_Data + m_Pos);
    const std::size_t used = std::find(start, start + length, '\0') - start;
    out_Text = GSString(start, used);
    m_Pos += length;
    return *this;
}

}  // namespace Orvane::Vendra
