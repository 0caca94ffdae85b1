// Byte buffers for serialization: a write buffer of chained blocks and a read buffer that never reads past its stream.
#pragma once

#include <orvane/core/export.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <orvane/core/gstring.h>

namespace Orvane::Vendra {

// Write buffer: collects bytes in a chain of fixed-size blocks, so that growing
// it never moves bytes already written.
class ORVANE_CORE_EXPORT GIBuffer {
public:
    // The block size when none is given.
    static constexpr std::uint32_t kDefaultBlockSize = 4096;

    // A block size of 0 would make no progress; it is taken as the default.
    explicit GIBuffer(std::uint32_t in_BlockSize = kDefaultBlockSize);
    GIBuffer(const GIBuffer&) = delete;
    GIBuffer& operator=(const GIBuffer&) = delete;

    // Appends in_Count bytes from in_Source, or in_Count zero bytes when it is null.
    GIBuffer& Write(const void* in_Source, std::uint32_t in_Count);
    // Appends the length as 4 little-endian bytes, then the bytes without a terminator.
    GIBuffer& WriteString(const GSString& in_Text);

    // Everything written so far, in order.
    std::vector<std::uint8_t> Bytes() const;

    // The bytes of each block.
    std::uint32_t BlockSize() const { return m_BlockSize; }
    // Whether Write has been called.
    bool Written() const { return m_Written; }
    // The number of blocks in the chain.
    std::size_t BlockCount() const { return m_Blocks.size(); }
    // The bytes used in the last block.
    std::uint32_t Position() const { return m_Pos; }
    // The bytes written in all.
    std::uint64_t Total() const { return m_Total; }

private:
    void AddBlock();

    std::uint32_t m_BlockSize;
    bool m_Written = false;
    [[maybe_unused]] std::uint32_t m_Reserved = 0;  // a field the layout keeps; nothing reads it
    std::vector<std::unique_ptr<std::uint8_t[]>> m_Blocks;
    std::uint8_t* m_Block = nullptr;
    std::uint32_t m_Pos = 0;
    std::uint64_t m_Total = 0;  // 64 bits, so that Bytes() never loses a wrapped count
};

// Read buffer over one contiguous stream of known length. A read that would
// pass the end copies nothing (the destination is zero-filled), leaves the
// position at the end and marks the buffer as failed; the stream is never
// read past its end.
class ORVANE_CORE_EXPORT GOBuffer {
public:
    // A buffer over in_Length bytes at in_Data, which must outlive it.
    GOBuffer(const std::uint8_t* in_Data, std::size_t in_Length);
    // The vector must outlive the buffer.
    explicit GOBuffer(const std::vector<std::uint8_t>& in_Data);
    GOBuffer(std::vector<std::uint8_t>&&) = delete;  // would point into a temporary

    // Copies the next in_Count bytes to out_Destination.
    GOBuffer& Read(void* out_Destination, std::uint32_t in_Count);
    // Reads a 4-byte length L and L bytes; a zero byte among them ends the text.
    GOBuffer& ReadString(GSString& out_Text);

    // Whether a read would have passed the end.
    bool Failed() const { return m_Failed; }
    // The bytes read so far.
    std::size_t Position() const { return m_Pos; }
    // The bytes left to read.
    std::size_t Remaining() const { return m_Length - m_Pos; }

private:
    std::size_t m_Length;
    const std::uint8_t* m_Data;
    std::size_t m_Pos = 0;
    bool m_Failed = false;
};

}  // namespace Orvane::Vendra
