// A result table written into and read back from a byte stream; a stream that does not describe a sound table is
// refused.
#include <algorithm>
#include <cstdint>

#include "core/little_endian.h"
#include <orvane/core/gbuffer.h>
#include "db/gtable.h"

namespace Orvane::DB {

namespace {

// Smallest column record: name length, type and size, with an empty name.
constexpr std::uint64_t kMinColumnRecord = 12;

void WriteU32(Vendra::GIBuffer& out_Buffer, std::uint32_t in_Value) {
    std::uint8_t bytes[4];
    Vendra::LittleEndian::Store(in_Value, bytes);
    out_Buffer.Write(bytes, 4);
}

bool ReadU32(Vendra::GOBuffer& in_Buffer, std::uint32_t& out_Value) {
    std::uint8_t bytes[4];
    in_Buffer.Read(bytes, 4);
    out_Value = Vendra::LittleEndian::Load<std::uint32_t>(bytes);
    return !in_Buffer.Failed();
}

// The tags from dt_int64 on have one width; a column of such a tag with
// another size would have its cells read outside their values.
bool SizeFitsType(EDataType in_Type, std::uint32_t in_Size) {
    return in_Type < dt_int64 || FixedWidth(in_Type) == 0 || FixedWidth(in_Type) == in_Size;
}

}  // namespace

bool GTable::Serialize(Vendra::GIBuffer& out_Buffer) {
    if (m_ReleasedRows > 0) {
        return false;  // rows given back cannot be written
    }
    for (const GCol& col : m_Cols) {
        if (col.m_Name.size() > UINT32_MAX) {
            return false;  // the 4-byte length could not describe it
        }
    }
    WriteU32(out_Buffer, ColCount());
    for (const GCol& col : m_Cols) {
        out_Buffer.WriteString(col.m_Name);
        WriteU32(out_Buffer, col.m_Type);
        WriteU32(out_Buffer, col.m_Size);
    }
    WriteU32(out_Buffer, RowCount());
    for (std::uint32_t r = 0; r < m_RowCount; ++r) {
        out_Buffer.Write(Row(r)->Block(), m_RowSize);
    }
    // A table with a dt_utf8 column ends with its text store: the byte count
    // as two 32-bit words (low, high), then the bytes.
    if (HasTextColumn()) {
        const std::uint64_t size = m_TextStore.size();
        WriteU32(out_Buffer, static_cast<std::uint32_t>(size));
        WriteU32(out_Buffer, static_cast<std::uint32_t>(size >> 32));
        for (std::uint64_t written = 0; written < size;) {
            const auto piece = static_cast<std::uint32_t>(std::min<std::uint64_t>(size - written, UINT32_MAX));
            out_Buffer.Write(m_TextStore.data() + written, piece);
            written += piece;
        }
    }
    return true;
}

bool GTable::ReadTextStore(Vendra::GOBuffer& in_Buffer) {
    if (!HasTextColumn()) {
        return true;
    }
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    if (!ReadU32(in_Buffer, low) || !ReadU32(in_Buffer, high)) {
        return false;
    }
    const std::uint64_t size = std::uint64_t{high} << 32 | low;
    if (size > in_Buffer.Remaining()) {
        return false;
    }
    m_TextStore.resize(static_cast<std::size_t>(size));
    for (std::uint64_t read = 0; read < size;) {
        const auto piece = static_cast<std::uint32_t>(std::min<std::uint64_t>(size - read, UINT32_MAX));
        in_Buffer.Read(m_TextStore.data() + read, piece);
        read += piece;
    }
    return !in_Buffer.Failed() && TextReferencesValid();
}

bool GTable::Deserialize(Vendra::GOBuffer& in_Buffer) {
    Clear();
    const auto fail = [this] {
        Clear();
        return false;
    };

    std::uint32_t colCount = 0;
    if (!ReadU32(in_Buffer, colCount) || colCount * kMinColumnRecord > in_Buffer.Remaining()) {
        return fail();
    }
    std::uint64_t rowSize = 0;
    for (std::uint32_t i = 0; i < colCount; ++i) {
        Vendra::GSString name;
        std::uint32_t type = 0;
        std::uint32_t size = 0;
        in_Buffer.ReadString(name);
        if (in_Buffer.Failed() || !ReadU32(in_Buffer, type) || !ReadU32(in_Buffer, size)) {
            return fail();
        }
        if (!SizeFitsType(static_cast<EDataType>(type), size)) {
            return fail();
        }
        const GCol* col = AppendCol(name, static_cast<EDataType>(type), size);
        rowSize += ColumnBlockSize(*col);
    }

    std::uint32_t rowCount = 0;
    if (!ReadU32(in_Buffer, rowCount)) {
        return fail();
    }
    if (rowCount == 0) {
        return ReadTextStore(in_Buffer) ? true : fail();
    }
    // Rows need columns to lay them out, a row size that fits in 32 bits, and
    // enough bytes left for all of them; check before allocating anything.
    if (colCount == 0 || rowSize > UINT32_MAX || rowCount > in_Buffer.Remaining() / rowSize) {
        return fail();
    }
    for (std::uint32_t r = 0; r < rowCount; ++r) {
        // The read fills the whole block, or the table is emptied.
        GRow* row = AddRowToFill();
        if (row == nullptr) {
            return fail();
        }
        in_Buffer.Read(row->Block(), m_RowSize);
        if (in_Buffer.Failed()) {
            return fail();
        }
    }
    return ReadTextStore(in_Buffer) ? true : fail();
}

}  // namespace Orvane::DB
