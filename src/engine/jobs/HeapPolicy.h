#pragma once

namespace km {

// How the C heap serves the game. Large blocks (decoded pictures, file
// bytes read whole) are mapped on their own, so only the pages written count
// and a freed block goes back to the system at once, instead of pinning the
// heap's top; and the worker threads share a few arenas instead of one each,
// every one of them keeping what its thread freed. Without glibc both calls
// do nothing. Any thread.
class HeapPolicy
{
public:
    // Blocks of this many bytes and more are mapped on their own. Smaller
    // ones, such as the buffers that frames allocate and free over and over,
    // stay in the heap: a mapping for each would cost a system call and fresh
    // pages every frame.
    static constexpr int LargeBlockBytes = 2 * 1024 * 1024;
    // The arenas the threads share.
    static constexpr int ArenaCount = 4;

    // Sets the policy; once before the first scene (later calls repeat it).
    static void Apply();
    // Gives the heap's free pages back to the system.
    static void ReleaseFreeMemory();
};

} // namespace km
