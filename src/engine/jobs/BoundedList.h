#pragma once

#include "engine/jobs/NativeBuffer.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <span>

namespace km {

// A list of plain values with a fixed capacity that never grows. Many jobs
// may append at once: TryAppend takes a slot atomically and refuses (returns
// false, writes nothing) once the capacity is reached, counting each refusal.
// The order of parallel appends is whatever order the workers take.
// Reading, Clear and moves are for the main thread while no job appends.
template <typename T>
class BoundedList
{
public:
    BoundedList() = default;
    // Only appended items are ever read, so the memory is not cleared: a
    // large list costs only what it holds.
    BoundedList(int32_t capacity, Allocator allocator) : items_(capacity, allocator, false) {}

    BoundedList(BoundedList&& other) noexcept { *this = std::move(other); }
    BoundedList& operator=(BoundedList&& other) noexcept
    {
        if (this != &other)
        {
            items_ = std::move(other.items_);
            taken_.store(other.taken_.exchange(0, std::memory_order_relaxed), std::memory_order_relaxed);
        }
        return *this;
    }
    BoundedList(const BoundedList&) = delete;
    BoundedList& operator=(const BoundedList&) = delete;

    // Any thread. False, with nothing written, when the list is full.
    bool TryAppend(const T& item)
    {
        const int64_t slot = taken_.fetch_add(1, std::memory_order_relaxed);
        if (slot >= items_.Length())
            return false; // counted: every take past the capacity is a refusal
        items_[static_cast<int32_t>(slot)] = item;
        return true;
    }

    int32_t Length() const
    {
        return static_cast<int32_t>(std::min<int64_t>(taken_.load(std::memory_order_relaxed), items_.Length()));
    }
    int32_t Capacity() const { return items_.Length(); }
    // Appends refused since the list was made or cleared.
    int64_t RefusedCount() const
    {
        return std::max<int64_t>(0, taken_.load(std::memory_order_relaxed) - items_.Length());
    }
    // Empties the list (and the refusal count); the memory stays.
    void Clear() { taken_.store(0, std::memory_order_relaxed); }

    bool IsCreated() const { return items_.IsCreated(); }
    void Dispose()
    {
        items_.Dispose();
        taken_.store(0, std::memory_order_relaxed);
    }

    T& operator[](int32_t index)
    {
        assert(index < Length());
        return items_[index];
    }
    const T& operator[](int32_t index) const
    {
        assert(index < Length());
        return items_[index];
    }
    std::span<T> span() { return items_.span().first(static_cast<size_t>(Length())); }
    std::span<const T> span() const { return items_.span().first(static_cast<size_t>(Length())); }

private:
    NativeBuffer<T> items_;
    std::atomic<int64_t> taken_{0};
};

} // namespace km
