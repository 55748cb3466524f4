#pragma once

#include <cstddef>
#include <cstdint>

namespace km {

// Who frees a native allocation and when. Both allocate the same way; the
// kind says how long the memory is meant to live and is counted apart, so
// that a test can see a per-update buffer that was never released.
enum class Allocator
{
    // Lives as long as its owner (a component's mesh buffers).
    Persistent,
    // Lives for one update: handed to jobs and freed by a release job
    // (Jobs::ReleaseAfter) once they are done.
    PerUpdate,
};

// Raw memory for NativeBuffer and BoundedList: aligned, optionally zeroed,
// and counted per allocator. Any thread.
class NativeMemory
{
public:
    static void* Allocate(size_t bytes, size_t alignment, Allocator allocator, bool clear);
    static void Free(void* memory, size_t bytes, size_t alignment, Allocator allocator);

    // Allocations of the kind not yet freed, and their bytes.
    static int64_t LiveAllocations(Allocator allocator);
    static int64_t LiveBytes(Allocator allocator);
};

} // namespace km
