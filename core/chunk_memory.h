// Memory for the chunks in which tables keep their rows and texts as they
// grow, for every library that keeps such chunks.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace Orvane::Vendra {

// The size of a transparent huge page. Chunks that stop doubling at this
// size, aligned to it, can each be backed by one huge page: filling a big
// table then takes one page fault per 2 MiB instead of one per 4 KiB, which
// is most of what fresh memory costs.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// in_Bytes of memory from malloc, or, with in_HugePage, a whole huge page
// (kHugePageBytes, at least in_Bytes) aligned to its size and asked to be
// backed by one. Either is released by std::free. Throws std::bad_alloc.
inline void* AllocateChunk(std::size_t in_Bytes, bool in_HugePage) {
    void* memory = nullptr;
    if (in_HugePage) {
        memory = std::aligned_alloc(kHugePageBytes, kHugePageBytes);
#ifdef MADV_HUGEPAGE
        // Only a hint: where huge pages are off or none is free, the kernel
        // uses ordinary pages.
        if (memory != nullptr) {
            madvise(memory, kHugePageBytes, MADV_HUGEPAGE);
        }
#endif
    } else {
        memory = std::malloc(in_Bytes);
    }
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace Orvane::Vendra
