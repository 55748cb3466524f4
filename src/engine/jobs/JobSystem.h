#pragma once

#include "engine/jobs/JobHandle.h"

#include <cstdint>
#include <functional>

namespace km {

// Work on worker threads (oneTBB). Jobs must not touch scene objects; they
// work on buffers the main thread hands them and waits for.
class JobSystem
{
public:
    // Runs `job` on a worker thread.
    static JobHandle Schedule(std::function<void()> job);
    // Runs body(i) for i in [0, count) on worker threads, in batches of at
    // least `batchSize` indices.
    static JobHandle ScheduleParallelFor(int32_t count, int32_t batchSize, std::function<void(int32_t)> body);
    // As ScheduleParallelFor, waiting for the end.
    static void ParallelFor(int32_t count, const std::function<void(int32_t)>& body, int32_t batchSize = 1);
    static int32_t workerCount();
};

} // namespace km
