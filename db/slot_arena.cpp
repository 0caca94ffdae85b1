#include "db/slot_arena.h"

#include <algorithm>

namespace DB {

namespace {

constexpr std::size_t kFirstChunkSlots = 4;
// Chunks stop doubling at about this size: big enough that allocation is a
// negligible share of filling them, small enough that the last, partly used
// chunk wastes little.
constexpr std::size_t kChunkBytesCap = std::size_t{1} << 20;

}  // namespace

void SlotArena::Reset(std::size_t in_SlotSize) {
    Release();
    const std::size_t size = std::max<std::size_t>(in_SlotSize, 1);
    m_SlotSize = (size + kAlignment - 1) / kAlignment * kAlignment;
}

void SlotArena::Release() {
    m_Chunks.clear();
    m_Chunks.shrink_to_fit();
    m_Next = nullptr;
    m_Left = 0;
    m_Slots = 0;
}

void* SlotArena::Allocate() {
    if (m_Left == 0) {
        // Double the slots held so far, but keep a chunk near the cap (and
        // always at least one slot, however large a slot is).
        const std::size_t capSlots = std::max<std::size_t>(kChunkBytesCap / m_SlotSize, 1);
        const std::size_t slots = std::clamp(m_Slots, std::min(kFirstChunkSlots, capSlots), capSlots);
        // Operator new aligns for any fundamental type, which covers kAlignment.
        // Should the push fail, the chunk is still owned here and freed.
        auto chunk = std::unique_ptr<std::byte[]>(new std::byte[slots * m_SlotSize]);
        m_Next = chunk.get();
        m_Chunks.push_back(std::move(chunk));
        m_Left = slots;
        m_Slots += slots;
    }
    void* slot = m_Next;
    m_Next += m_SlotSize;
    --m_Left;
    return slot;
}

}  // namespace DB
