// The slot arena's chunks: doubling up to the size of a huge page, so a large table costs few allocations and page
// faults.
#include "db/slot_arena.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "core/chunk_memory.h"

namespace Orvane::DB {

namespace {

constexpr std::size_t kFirstChunkSlots = 4;
// Chunks stop doubling at the size of a huge page.
constexpr std::size_t kChunkBytesCap = Vendra::kHugePageBytes;

}  // namespace

void SlotArena::Reset(std::size_t in_SlotSize) {
    Release();
    const std::size_t size = std::max<std::size_t>(in_SlotSize, 1);
    m_SlotSize = (size + kAlignment - 1) / kAlignment * kAlignment;
}

void SlotArena::Release() {
    m_Chunks.clear();
    m_Chunks.shrink_to_fit();
    m_ChunkFirst.clear();
    m_ChunkFirst.shrink_to_fit();
    m_ReleasedChunks = 0;
    m_ReleasedSlots = 0;
    m_Next = nullptr;
    m_Left = 0;
    m_Slots = 0;
}

void* SlotArena::Allocate() {
    if (m_Left == 0) {
        // Double the slots held so far, but keep a chunk within the cap (and
        // always at least one slot, however large a slot is).
        const std::size_t capSlots = std::max<std::size_t>(kChunkBytesCap / m_SlotSize, 1);
        const std::size_t slots = std::clamp(m_Slots, std::min(kFirstChunkSlots, capSlots), capSlots);
        // A chunk takes a huge page once the table holds at least one huge
        // page's worth already, so that a small table never has a mostly
        // empty 2 MiB page resident.
        const std::size_t bytes = slots * m_SlotSize;
        const bool hugePage =
            bytes > kChunkBytesCap / 2 && bytes <= kChunkBytesCap && m_Slots * m_SlotSize >= kChunkBytesCap;
        // Should the push fail, the chunk is still owned here and freed.
        Chunk chunk(static_cast<std::byte*>(Vendra::AllocateChunk(bytes, hugePage)));
        m_ChunkFirst.reserve(m_Chunks.size() + 1);
        m_Next = chunk.get();
        m_Chunks.push_back(std::move(chunk));
        m_ChunkFirst.push_back(m_Slots);
        m_Left = slots;
        m_Slots += slots;
    }
    void* slot = m_Next;
    m_Next += m_SlotSize;
    --m_Left;
    return slot;
}

std::size_t SlotArena::ReleaseLeading(std::size_t in_Slots) {
    // Slots are handed out in chunk order; the last chunk may hold fewer
    // slots than it has room for, and it counts as done only when every
    // slot handed out of it lies below in_Slots.
    const std::size_t handedOut = m_Slots - m_Left;
    const std::size_t limit = std::min(in_Slots, handedOut);
    while (m_ReleasedChunks < m_Chunks.size() && m_ReleasedSlots + ChunkSlots(m_ReleasedChunks) <= limit) {
        const bool last = m_ReleasedChunks + 1 == m_Chunks.size();
        m_ReleasedSlots += ChunkSlots(m_ReleasedChunks);
        m_Chunks[m_ReleasedChunks].reset();
        ++m_ReleasedChunks;
        if (last) {
            // The next slot comes from a fresh chunk.
            m_Next = nullptr;
            m_Left = 0;
        }
    }
    return m_ReleasedSlots;
}

void* SlotArena::Slot(std::size_t in_Index) const {
    if (in_Index >= Count()) {
        return nullptr;
    }
    // The last chunk whose first slot is at or before in_Index holds it.
    const auto after = std::upper_bound(m_ChunkFirst.begin(), m_ChunkFirst.end(), in_Index);
    const auto chunk = static_cast<std::size_t>(after - m_ChunkFirst.begin()) - 1;
    if (!m_Chunks[chunk]) {
        return nullptr;
    }
    return m_Chunks[chunk].get() + (in_Index - m_ChunkFirst[chunk]) * m_SlotSize;
}

std::size_t SlotArena::ChunkSlots(std::size_t in_Chunk) const {
    const std::size_t end = in_Chunk + 1 < m_ChunkFirst.size() ? m_ChunkFirst[in_Chunk + 1] : m_Slots;
    return end - m_ChunkFirst[in_Chunk];
}

}  // namespace Orvane::DB
