// The column kinds of the row store, shared by the store and the row appender so that a loader's appends are inlined.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/chunk_memory.h"
#include "platform/row_store.h"

namespace Orvane::Platform {

// One column's fields. Put gives false, and changes nothing, for a value the
// column cannot hold as it is; the store then replaces the column by one of
// whole values.
class RowStore::Column {
public:
    virtual ~Column() = default;
    virtual bool Put(size_t in_Row, Value& io_Value) = 0;
    virtual Value Get(size_t in_Row) const = 0;
    // The kind of value the column keeps as such; Object for whole values.
    virtual DataType Holds() const = 0;
    // A text field kept as 8-bit bytes; nothing for every other field.
    virtual std::optional<std::string_view> Latin1(size_t /*in_Row*/) const { return std::nullopt; }
    // Rows from 0 to Size() - 1 have a place; the later ones read as DBNull.
    virtual size_t Size() const = 0;
};

namespace RowColumns {

// Puts in_Value at position in_Row of io_Values, which grows (by default
// values) to hold it. Rows are filled in order, so the common case appends.
template <typename Sequence, typename T>
void PutAt(Sequence& io_Values, size_t in_Row, const T& in_Value) {
    if (in_Row == io_Values.size()) {
        io_Values.push_back(in_Value);
        return;
    }
    if (in_Row > io_Values.size()) {
        io_Values.resize(in_Row + 1);
    }
    io_Values[in_Row] = in_Value;
}

// Which rows hold a value; the rest are DBNull. One bit per row, in 64-bit
// words: rows are marked in order, so the common case sets the next bit.
class NullMap {
public:
    size_t Size() const { return m_Size; }
    bool Holds(size_t in_Row) const { return in_Row < m_Size && (m_Words[in_Row / 64] >> (in_Row % 64) & 1) != 0; }
    // Gives the next row a place and marks it.
    void Append(bool in_Holds) {
        if (m_Size % 64 == 0) {
            m_Words.push_back(0);
        }
        if (in_Holds) {
            m_Words.back() |= uint64_t{1} << (m_Size % 64);
        }
        ++m_Size;
    }
    // Gives the row a place (growing by nulls) and marks it.
    void Mark(size_t in_Row, bool in_Holds) {
        if (in_Row == m_Size) {
            Append(in_Holds);
            return;
        }
        if (in_Row > m_Size) {
            // Rows between the last one and this one are nulls, and so are
            // the bits of a new word.
            m_Words.resize(in_Row / 64 + 1, 0);
            m_Size = in_Row + 1;
        }
        const uint64_t bit = uint64_t{1} << (in_Row % 64);
        if (in_Holds) {
            m_Words[in_Row / 64] |= bit;
        } else {
            m_Words[in_Row / 64] &= ~bit;
        }
    }

private:
    std::vector<uint64_t> m_Words;
    size_t m_Size = 0;
};

// The kind of a Value that holds a T.
template <typename T>
constexpr DataType KindOf() {
    if constexpr (std::is_same_v<T, int16_t>) {
        return DataType::Int16;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return DataType::Int32;
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        return DataType::UInt32;
    } else if constexpr (std::is_same_v<T, float>) {
        return DataType::Single;
    } else if constexpr (std::is_same_v<T, double>) {
        return DataType::Double;
    } else if constexpr (std::is_same_v<T, bool>) {
        return DataType::Boolean;
    } else if constexpr (std::is_same_v<T, Decimal>) {
        return DataType::Decimal;
    } else {
        static_assert(std::is_same_v<T, DateTime>);
        return DataType::DateTime;
    }
}

// Values of one fixed-size kind. A deque grows without moving what it holds,
// so a growing table never has its values twice in memory.
template <typename T>
class TypedColumn final : public RowStore::Column {
public:
    bool Put(size_t in_Row, Value& io_Value) override {
        if (io_Value.IsNull()) {
            if (in_Row < m_Values.size()) {
                m_Nulls.Mark(in_Row, false);
            }
            return true;
        }
        const T* value = std::get_if<T>(&io_Value.Raw());
        if (value == nullptr) {
            return false;
        }
        PutValue(in_Row, *value);
        return true;
    }
    void PutValue(size_t in_Row, const T& in_Value) {
        if (in_Row == m_Count) {
            // The next row: the common case of a loader.
            m_Values.push_back(in_Value);
            m_Nulls.Append(true);
            ++m_Count;
            return;
        }
        PutAt(m_Values, in_Row, in_Value);
        m_Nulls.Mark(in_Row, true);
        m_Count = m_Values.size();
    }
    Value Get(size_t in_Row) const override { return m_Nulls.Holds(in_Row) ? Value(m_Values[in_Row]) : Value(); }
    DataType Holds() const override { return KindOf<T>(); }
    size_t Size() const override { return m_Count; }

private:
    std::deque<T> m_Values;
    size_t m_Count = 0;  // m_Values.size(), which a deque computes
    NullMap m_Nulls;
};

// Text of one kind (String or CharArray) whose characters are all below 256,
// kept as those bytes, one after another in chunks that never move, with 8
// bytes per field for where they lie. A text stored over another leaves the
// old bytes in place until the table goes. A text of a mebibyte or more has
// no place here: the column then turns into one of whole values.
class TextColumn final : public RowStore::Column {
public:
    explicit TextColumn(DataType in_Kind) : m_Kind(in_Kind) {}

    bool Put(size_t in_Row, Value& io_Value) override {
        if (io_Value.IsNull()) {
            if (in_Row < m_Places.size()) {
                m_Nulls.Mark(in_Row, false);
            }
            return true;
        }
        if (io_Value.Kind() != m_Kind) {
            return false;
        }
        const String& text =
            m_Kind == DataType::String ? std::get<String>(io_Value.Raw()) : std::get<CharArray>(io_Value.Raw()).chars;
        char16_t widest = 0;
        for (char16_t c : text) {
            widest |= c;
        }
        if (!HasRoomFor(text.size()) || widest > 0xFF) {
            return false;
        }
        PutPlace(in_Row, Append(text.size(), [&text](char* out_Bytes) {
                     for (size_t i = 0; i < text.size(); ++i) {
                         out_Bytes[i] = static_cast<char>(text[i]);
                     }
                 }));
        return true;
    }
    // Text of the column's kind given as its bytes; false (nothing stored)
    // for one that has no place here.
    bool PutBytes(size_t in_Row, std::string_view in_Bytes) {
        if (!HasRoomFor(in_Bytes.size())) {
            return false;
        }
        PutPlace(in_Row, Append(in_Bytes.size(), [in_Bytes](char* out_Bytes) {
                     if (!in_Bytes.empty()) {
                         std::memcpy(out_Bytes, in_Bytes.data(), in_Bytes.size());
                     }
                 }));
        return true;
    }
    DataType Holds() const override { return m_Kind; }
    std::optional<std::string_view> Latin1(size_t in_Row) const override {
        if (!m_Nulls.Holds(in_Row)) {
            return std::nullopt;
        }
        const Place place = m_Places[in_Row];
        return std::string_view(m_Chunks[place.Chunk()].bytes.get() + place.Offset(), place.Length());
    }

    Value Get(size_t in_Row) const override {
        if (!m_Nulls.Holds(in_Row)) {
            return Value();
        }
        const Place place = m_Places[in_Row];
        const char* bytes = m_Chunks[place.Chunk()].bytes.get() + place.Offset();
        String text(place.Length(), u'\0');
        char16_t* out = text.data();
        for (size_t i = 0; i < place.Length(); ++i) {
            out[i] = static_cast<unsigned char>(bytes[i]);
        }
        if (m_Kind == DataType::String) {
            return Value(std::move(text));
        }
        return Value(CharArray{std::move(text)});
    }

    size_t Size() const override { return m_Count; }

private:
    static constexpr size_t kFirstChunkBytes = 256;
    // Chunks stop doubling at the size of a huge page, and a chunk of that
    // size is asked to be backed by one.
    static constexpr size_t kChunkBytes = Vendra::kHugePageBytes;
    static constexpr size_t kLongest = (size_t{1} << 20) - 1;  // the longest text with a place
    static constexpr size_t kMostChunks = size_t{1} << 23;     // chunks a place can name

    // Where a text lies, packed into 8 bytes: its chunk (23 bits), its
    // offset there (21 bits) and its length (20 bits). Chunks hold at most
    // kChunkBytes, so any text up to kLongest has a place.
    class Place {
    public:
        Place() = default;
        Place(size_t in_Chunk, size_t in_Offset, size_t in_Length)
            : m_Bits(uint64_t{in_Chunk} << 41 | uint64_t{in_Offset} << 20 | uint64_t{in_Length}) {}
        size_t Chunk() const { return static_cast<size_t>(m_Bits >> 41); }
        size_t Offset() const { return static_cast<size_t>(m_Bits >> 20 & (kChunkBytes - 1)); }
        size_t Length() const { return static_cast<size_t>(m_Bits & kLongest); }

    private:
        uint64_t m_Bits = 0;
    };

    // Whether a text of in_Length bytes would get a place.
    bool HasRoomFor(size_t in_Length) const {
        return in_Length <= kLongest && (!NeedsChunk(in_Length) || m_Chunks.size() < kMostChunks);
    }
    bool NeedsChunk(size_t in_Length) const {
        return m_Chunks.empty() || m_Chunks.back().capacity - m_Chunks.back().size < in_Length;
    }

    void PutPlace(size_t in_Row, const Place& in_Place) {
        if (in_Row == m_Count) {
            m_Places.push_back(in_Place);
            m_Nulls.Append(true);
            ++m_Count;
            return;
        }
        PutAt(m_Places, in_Row, in_Place);
        m_Nulls.Mark(in_Row, true);
        m_Count = m_Places.size();
    }

    // Room for in_Length bytes (HasRoomFor holds) at the end of the last
    // chunk, which in_Write fills.
    template <typename Write>
    Place Append(size_t in_Length, const Write& in_Write) {
        if (NeedsChunk(in_Length)) {
            // A chunk is filled up to the capacity it was given, never grown.
            // Chunks double from a small first one, so that a short table
            // stays small, up to a size at which allocating is negligible.
            const size_t previous = m_Chunks.empty() ? 0 : m_Chunks.back().capacity;
            const size_t size = std::clamp(previous * 2, kFirstChunkBytes, kChunkBytes);
            const size_t capacity = std::max(size, in_Length);
            // Left as allocated: each byte is written once, by in_Write.
            m_Chunks.push_back(
                {ChunkBytes(static_cast<char*>(Vendra::AllocateChunk(capacity, capacity == kChunkBytes))), 0,
                 capacity});
        }
        Chunk& chunk = m_Chunks.back();
        const size_t offset = chunk.size;
        in_Write(chunk.bytes.get() + offset);
        chunk.size += in_Length;
        return Place(m_Chunks.size() - 1, offset, in_Length);
    }

    DataType m_Kind;
    // Bytes filled up to size, never beyond capacity (at most kChunkBytes).
    struct FreeChunk {
        void operator()(char* in_Bytes) const { std::free(in_Bytes); }
    };
    using ChunkBytes = std::unique_ptr<char[], FreeChunk>;
    struct Chunk {
        ChunkBytes bytes;
        size_t size = 0;
        size_t capacity = 0;
    };
    std::deque<Chunk> m_Chunks;
    std::deque<Place> m_Places;
    size_t m_Count = 0;  // m_Places.size(), which a deque computes
    NullMap m_Nulls;
};

// Whole values of any kind: for an Object column, and for a column whose
// values no typed column holds.
class ValueColumn final : public RowStore::Column {
public:
    bool Put(size_t in_Row, Value& io_Value) override {
        if (in_Row >= m_Values.size()) {
            if (io_Value.IsNull()) {
                return true;
            }
            m_Values.resize(in_Row + 1);
        }
        m_Values[in_Row] = std::move(io_Value);
        return true;
    }
    Value Get(size_t in_Row) const override { return in_Row < m_Values.size() ? m_Values[in_Row] : Value(); }
    size_t Size() const override { return m_Values.size(); }
    DataType Holds() const override { return DataType::Object; }

private:
    std::deque<Value> m_Values;
};

}  // namespace RowColumns

template <typename T>
inline void RowStore::SetTyped(int in_Row, int in_Column, const T& in_Value) {
    const auto column = static_cast<size_t>(in_Column);
    if (column < m_Kinds.size() && m_Kinds[column] == RowColumns::KindOf<T>()) {
        static_cast<RowColumns::TypedColumn<T>&>(*m_Columns[column]).PutValue(static_cast<size_t>(in_Row), in_Value);
        return;
    }
    // A column not made yet, or one that holds another kind.
    Value value(in_Value);
    Put(in_Row, in_Column, value);
}

inline void RowStore::SetLatin1(int in_Row, int in_Column, DataType in_Kind, std::string_view in_Bytes) {
    const auto column = static_cast<size_t>(in_Column);
    if (column < m_Kinds.size() && m_Kinds[column] == in_Kind &&
        (in_Kind == DataType::String || in_Kind == DataType::CharArray) &&
        static_cast<RowColumns::TextColumn&>(*m_Columns[column]).PutBytes(static_cast<size_t>(in_Row), in_Bytes)) {
        return;
    }
    PutLatin1(in_Row, in_Column, in_Kind, in_Bytes);
}

}  // namespace Orvane::Platform
