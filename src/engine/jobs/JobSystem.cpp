/*
 * Runs each job as a task in its own oneTBB task group. Schedule catches what the job throws and
 * keeps it in the shared state, and Complete waits for the group before rethrowing it. The
 * parallel loops go through Schedule, so an exception from a body takes the same path.
 */
#include "engine/jobs/JobSystem.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <algorithm>
#include <atomic>
#include <exception>

namespace km {

struct JobState
{
    tbb::task_group group;
    std::atomic<bool> done{false};
    std::exception_ptr exception;
    bool waited = false;
};

void JobHandle::Complete()
{
    // Copies of a handle share the state, so once one has waited the others return here.
    if (!state_ || state_->waited)
        return;
    state_->group.wait();
    state_->waited = true;
    if (auto exception = std::exchange(state_->exception, nullptr))
        std::rethrow_exception(exception);
}

bool JobHandle::IsCompleted() const { return !state_ || state_->done.load(std::memory_order_acquire); }

JobHandle JobSystem::Schedule(std::function<void()> job)
{
    auto state = std::make_shared<JobState>();
    JobState* raw = state.get();
    raw->group.run([raw, job = std::move(job)] {
        try
        {
            job();
        }
        catch (...)
        {
            raw->exception = std::current_exception();
        }
        // Pairs with the acquire in IsCompleted: a thread that reads true also sees the job's
        // writes.
        raw->done.store(true, std::memory_order_release);
    });
    return JobHandle(std::move(state));
}

JobHandle JobSystem::ScheduleParallelFor(int32_t count, int32_t batchSize, std::function<void(int32_t)> body)
{
    // The range needs a positive grain, so a batchSize of 0 or less becomes 1.
    const int32_t grain = std::max(batchSize, 1);
    return Schedule([count, grain, body = std::move(body)] {
        if (count <= 0)
            return;
        tbb::parallel_for(tbb::blocked_range<int32_t>(0, count, static_cast<size_t>(grain)),
                          [&](const tbb::blocked_range<int32_t>& range) {
                              for (int32_t i = range.begin(); i != range.end(); ++i)
                                  body(i);
                          });
    });
}

void JobSystem::ParallelFor(int32_t count, const std::function<void(int32_t)>& body, int32_t batchSize)
{
    JobHandle handle = ScheduleParallelFor(count, batchSize, body);
    handle.Complete();
}

int32_t JobSystem::workerCount() { return tbb::this_task_arena::max_concurrency(); }

} // namespace km
