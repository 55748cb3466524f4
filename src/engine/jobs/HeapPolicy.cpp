#include "engine/jobs/HeapPolicy.h"

#include <cstdlib> // defines __GLIBC__ with glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace km {

void HeapPolicy::Apply()
{
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc raising it after each large free,
    // which would send later large blocks back into the shared heap.
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
    mallopt(M_ARENA_MAX, ArenaCount);
#endif
}

void HeapPolicy::ReleaseFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace km
