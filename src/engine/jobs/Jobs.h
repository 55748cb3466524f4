#pragma once

#include "engine/jobs/JobHandle.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace km {

// Work on worker threads (oneTBB). Jobs never touch scene objects: they work
// on buffers (NativeBuffer, BoundedList) that the main thread hands them and
// reads back after Complete().
//
// A job may be scheduled after other jobs. No worker ever waits for another
// job: a dependent job is counted, and the last of its predecessors to finish
// hands it to the workers. A job whose predecessor threw does not run; the
// exception travels on to it and to everything scheduled after it, and comes
// out of Complete() of each of their handles.
//
// Jobs may be scheduled from any thread; Complete() is for the main thread.
class Jobs
{
public:
    // Runs `job` on a worker once `after` has completed.
    static JobHandle Schedule(std::function<void()> job, const JobHandle& after = {});

    // Runs body(begin, end) over [0, count) in consecutive batches of
    // `batchSize` indices (the last may be shorter), batches in parallel, once
    // `after` has completed. Per-index work belongs in ScheduleParallelFor.
    static JobHandle ScheduleBatches(int32_t count, int32_t batchSize, std::function<void(int32_t, int32_t)> body,
                                     const JobHandle& after = {});

    // Runs body(i) for every i in [0, count), in batches of `batchSize`
    // indices, once `after` has completed. `body` is called directly inside
    // each batch (no indirect call per index).
    template <typename Body>
    static JobHandle ScheduleParallelFor(int32_t count, int32_t batchSize, Body body, const JobHandle& after = {})
    {
        return ScheduleBatches(
            count, batchSize,
            [body = std::move(body)](int32_t begin, int32_t end) {
                for (int32_t i = begin; i < end; ++i)
                    body(i);
            },
            after);
    }

    // A handle that completes once every one of `handles` has; its Complete()
    // rethrows the first exception among them. Empty handles count as done.
    static JobHandle WhenAll(std::span<const JobHandle> handles);
    static JobHandle WhenAll(std::initializer_list<JobHandle> handles)
    {
        return WhenAll(std::span<const JobHandle>(handles.begin(), handles.size()));
    }
    template <typename... Handles>
        requires(sizeof...(Handles) >= 2 && (std::is_convertible_v<Handles, JobHandle> && ...))
    static JobHandle WhenAll(const Handles&... handles)
    {
        return WhenAll({JobHandle(handles)...});
    }

    // Takes ownership of `owned` (a buffer, usually) and frees it once `after`
    // has completed, whether or not `after` failed. The usual way to free a
    // buffer that running jobs still read.
    template <typename T>
    static JobHandle ReleaseAfter(T owned, const JobHandle& after)
    {
        static_assert(!std::is_reference_v<T>, "ReleaseAfter takes ownership: pass the buffer with std::move");
        auto holder = std::make_shared<T>(std::move(owned));
        return ScheduleRelease([holder = std::move(holder)]() mutable { holder.reset(); }, after);
    }

    // Waits for every job scheduled so far (used between tests and at shutdown).
    static void CompleteAll();

    // Worker threads besides the main thread (at least 1). The default is
    // one less than the processor count.
    static int32_t WorkerCount();
    // Waits for every job, then runs later jobs on `count` workers (at least 1).
    static void SetWorkerCount(int32_t count);

    // True on the thread that is running a job, inside the job.
    static bool IsInJob();

    // --- holding the workers (a seam for tests) ---
    // While the workers are held, a job that becomes ready waits instead of
    // going to a worker, so that a test sees what stands before the job has
    // run (a sound still loading, a tile's data still being made). Jobs that
    // run already go on. ReleaseWorkers() hands the waiting jobs over in the
    // order they became ready. Complete() of a job that is not done,
    // CompleteAll() and SetWorkerCount() release the workers first: a held
    // job would never end. The game never holds them.
    static void HoldWorkers();
    static void ReleaseWorkers();
    static bool WorkersHeld();

private:
    friend class JobHandle;
    // Blocks the main thread until the job is done, running other jobs meanwhile.
    static void Wait(JobState& state);
    static JobHandle ScheduleRelease(std::function<void()> release, const JobHandle& after);
    static JobHandle Make(std::function<void()> work, bool runInline, std::span<const JobHandle> after);
};

} // namespace km
