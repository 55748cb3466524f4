/*
 * Hands out aligned heap memory and keeps live counts and byte totals for each allocator kind, in
 * atomics that any thread may update. Free() learns nothing from the pointer, so the caller must
 * pass the size, alignment and kind given to Allocate(), or the totals drift.
 */
#include "engine/jobs/NativeMemory.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace km {

namespace {

struct Counters
{
    std::atomic<int64_t> allocations{0};
    std::atomic<int64_t> bytes{0};
};

Counters& CountersOf(Allocator allocator)
{
    static Counters counters[2];
    return counters[allocator == Allocator::Persistent ? 0 : 1];
}

} // namespace

void* NativeMemory::Allocate(size_t bytes, size_t alignment, Allocator allocator, bool clear)
{
    // A zero-byte request yields null and is not counted, which pairs with Free() ignoring null.
    if (bytes == 0)
        return nullptr;
    alignment = std::max(alignment, alignof(std::max_align_t));
    void* memory = ::operator new(bytes, std::align_val_t(alignment));
    if (clear)
        std::memset(memory, 0, bytes);
    Counters& counters = CountersOf(allocator);
    counters.allocations.fetch_add(1, std::memory_order_relaxed);
    counters.bytes.fetch_add(static_cast<int64_t>(bytes), std::memory_order_relaxed);
    return memory;
}

void NativeMemory::Free(void* memory, size_t bytes, size_t alignment, Allocator allocator)
{
    if (!memory)
        return;
    // Repeats the raising done in Allocate(): aligned delete must get the same alignment as the
    // matching new.
    alignment = std::max(alignment, alignof(std::max_align_t));
    ::operator delete(memory, std::align_val_t(alignment));
    Counters& counters = CountersOf(allocator);
    counters.allocations.fetch_sub(1, std::memory_order_relaxed);
    counters.bytes.fetch_sub(static_cast<int64_t>(bytes), std::memory_order_relaxed);
}

int64_t NativeMemory::LiveAllocations(Allocator allocator)
{
    return CountersOf(allocator).allocations.load(std::memory_order_relaxed);
}

int64_t NativeMemory::LiveBytes(Allocator allocator) { return CountersOf(allocator).bytes.load(std::memory_order_relaxed); }

} // namespace km
