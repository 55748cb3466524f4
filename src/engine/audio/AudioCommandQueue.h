#pragma once

#include "engine/audio/AudioVoice.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace km {

// A fixed-size, lock-free queue with one producer (the main thread) and one
// consumer (the audio thread). Neither side allocates or blocks.
class AudioCommandQueue
{
public:
    static constexpr size_t Capacity = 4096; // a power of two

    // Producer: false when full.
    bool TryPush(const AudioCommand& command)
    {
        const size_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) >= Capacity)
            return false;
        slots_[head & (Capacity - 1)] = command;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    // Consumer: false when empty.
    bool TryPop(AudioCommand& command)
    {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire))
            return false;
        command = slots_[tail & (Capacity - 1)];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Commands taken by the consumer since the start (any thread).
    size_t consumed() const { return tail_.load(std::memory_order_acquire); }
    size_t produced() const { return head_.load(std::memory_order_acquire); }

    // Only while neither side runs.
    void Clear()
    {
        head_.store(0);
        tail_.store(0);
    }

private:
    std::array<AudioCommand, Capacity> slots_{};
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};

} // namespace km
