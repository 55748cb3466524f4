// Replaces the program's global operator new and delete with ones that count
// every heap allocation, for benchmarks that report allocations per frame.
// Include it in the one source file of a benchmark program.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// Heap allocations made so far by the whole program.
inline std::atomic<int64_t> benchAllocations{0};

// The counting operator new allocates with malloc, so the matching deletes
// free with free; GCC cannot see that through inlining.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    benchAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop
