// The arena that holds a result table's rows: fixed-size slots in chunks that are released together.
#pragma once

#include <orvane/db/export.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Orvane::DB {

// Hands out fixed-size, 8-byte aligned slots carved from chunks that it owns.
// Slots never move and are released only all at once (Release), which is how
// a result table uses its rows: appended one by one, dropped together. Chunks
// start small and double up to a cap, so a one-row table stays small and a
// large one costs one allocation per chunk instead of several per row.
class ORVANE_DB_EXPORT SlotArena {
public:
    SlotArena() = default;
    SlotArena(const SlotArena&) = delete;
    SlotArena& operator=(const SlotArena&) = delete;

    // Releases every chunk and sets the size of the slots handed out from now
    // on (rounded up to the alignment).
    void Reset(std::size_t in_SlotSize);
    // Frees every chunk; the slot size stays.
    void Release();

    // A fresh slot of SlotSize() bytes with no defined content. Throws
    // std::bad_alloc when a chunk cannot be allocated; the arena is then
    // unchanged.
    void* Allocate();

    // Frees the chunks that hold only slots handed out before the slot
    // numbered in_Slots (counting from 0 in the order handed out), so that a
    // reader done with the first slots gives their memory back while the
    // rest stay. The number of slots freed so far, all from the first on.
    std::size_t ReleaseLeading(std::size_t in_Slots);

    // The slot numbered in_Index (counting from 0 in the order handed out),
    // or null when no such slot was handed out or its chunk was released.
    // Found from the chunks' first slot numbers, so that the arena's owner
    // needs no list of its own with an address per slot.
    void* Slot(std::size_t in_Index) const;
    // The number of slots handed out since the last Reset or Release.
    std::size_t Count() const { return m_Slots - m_Left; }

    // The bytes of each slot.
    std::size_t SlotSize() const { return m_SlotSize; }

    // The alignment of every slot.
    static constexpr std::size_t kAlignment = 8;

private:
    // Chunks come from malloc or aligned_alloc; both are released by free.
    struct FreeChunk {
        void operator()(std::byte* in_Chunk) const { std::free(in_Chunk); }
    };
    using Chunk = std::unique_ptr<std::byte[], FreeChunk>;
    // The slots that chunk number in_Chunk has room for.
    std::size_t ChunkSlots(std::size_t in_Chunk) const;

    std::vector<Chunk> m_Chunks;
    std::vector<std::size_t> m_ChunkFirst;  // the number of each chunk's first slot, ascending
    std::size_t m_ReleasedChunks = 0;       // leading chunks freed by ReleaseLeading
    std::size_t m_ReleasedSlots = 0;        // slots in them
    std::size_t m_SlotSize = kAlignment;
    std::byte* m_Next = nullptr;  // next free slot in the last chunk
    std::size_t m_Left = 0;       // free slots in the last chunk
    std::size_t m_Slots = 0;      // slots in all chunks
};

}  // namespace Orvane::DB
