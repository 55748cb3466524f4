#include "engine/jobs/Jobs.h"

#include "engine/jobs/JobState.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace km {

// The main thread waiting in Complete(): it sleeps inside the arena (running
// other jobs meanwhile) until the finished job runs its wake-up task.
struct JobWaiter
{
    tbb::task_group_context context{tbb::task_group_context::isolated};
    tbb::task_group group{context};
    tbb::task_handle wake = group.defer([] {});
};

namespace {

thread_local bool inJob = false;

// Marks the thread as running job code for its lifetime: the top of a job,
// a batch that another thread took over, and the main thread while it helps
// in Complete() (where it runs nothing but jobs).
class JobScope
{
public:
    JobScope() : outer_(std::exchange(inJob, true)) {}
    ~JobScope() { inJob = outer_; }
    JobScope(const JobScope&) = delete;
    JobScope& operator=(const JobScope&) = delete;

private:
    bool outer_;
};

// The workers: an arena with one slot kept for the main thread, and one task
// group holding every job task so that all of them can be waited for.
struct Pool
{
    explicit Pool(int32_t workerCount) : workers(workerCount), arena(workerCount + 1, 1) {}
    ~Pool() { WaitAll(); }

    void WaitAll()
    {
        arena.execute([this] {
            JobScope scope;
            group.wait();
        });
    }

    int32_t workers;
    tbb::task_arena arena;
    tbb::task_group_context context{tbb::task_group_context::isolated};
    tbb::task_group group{context};
};

int32_t DefaultWorkerCount() { return std::max(1, tbb::info::default_concurrency() - 1); }

std::unique_ptr<Pool>& PoolSlot()
{
    static std::unique_ptr<Pool> pool;
    return pool;
}

Pool& GetPool()
{
    auto& slot = PoolSlot();
    if (!slot)
        slot = std::make_unique<Pool>(DefaultWorkerCount());
    return *slot;
}

using JobQueue = std::vector<std::shared_ptr<JobState>>;

// Ready jobs kept from the workers while a test holds them.
struct Hold
{
    std::atomic<bool> held{false};
    std::mutex mutex;
    JobQueue waiting;
};

Hold& TheHold()
{
    static Hold hold;
    return hold;
}

void RunReady(std::shared_ptr<JobState> state);

void Enqueue(std::shared_ptr<JobState> state)
{
    Pool& pool = GetPool();
    pool.arena.enqueue(pool.group.defer([state = std::move(state)] { RunReady(state); }));
}

void Submit(std::shared_ptr<JobState> state)
{
    Hold& hold = TheHold();
    if (hold.held.load(std::memory_order_acquire))
    {
        std::lock_guard lock(hold.mutex);
        if (hold.held.load(std::memory_order_relaxed))
        {
            hold.waiting.push_back(std::move(state));
            return;
        }
    }
    Enqueue(std::move(state));
}

// Drops one count of a job (a finished predecessor, or the scheduler's own);
// the last one starts the job.
void Release(const std::shared_ptr<JobState>& state, JobQueue& inlineReady)
{
    if (state->pending.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (state->runInline)
        inlineReady.push_back(state);
    else
        Submit(state);
}

void Execute(JobState& state)
{
    // Every predecessor has finished (the count reached zero), so nothing
    // writes the inherited exception any more.
    if (state.work && !state.exception)
    {
        JobScope scope;
        try
        {
            state.work();
        }
        catch (...)
        {
            state.exception = std::current_exception();
        }
    }
    // The captures (buffers a release job owns, among others) go now, not
    // when the last handle does.
    state.work = nullptr;
}

void Finish(JobState& state, JobQueue& inlineReady)
{
    JobQueue successors;
    JobWaiter* waiter = nullptr;
    std::exception_ptr exception;
    {
        std::lock_guard lock(state.mutex);
        state.done.store(true, std::memory_order_release);
        successors.swap(state.successors);
        waiter = std::exchange(state.waiter, nullptr);
        exception = state.exception;
    }
    if (waiter)
        GetPool().arena.enqueue(std::move(waiter->wake));
    for (const auto& successor : successors)
    {
        if (exception)
        {
            std::lock_guard lock(successor->mutex);
            if (!successor->exception)
                successor->exception = exception;
        }
        Release(successor, inlineReady);
    }
}

// Runs a job whose predecessors are done, then every inline job that this
// makes ready, on this thread (a loop, so long chains need no deep stack).
void RunReady(std::shared_ptr<JobState> state)
{
    JobQueue ready{std::move(state)};
    while (!ready.empty())
    {
        std::shared_ptr<JobState> current = std::move(ready.back());
        ready.pop_back();
        Execute(*current);
        Finish(*current, ready);
    }
}

} // namespace

JobHandle Jobs::Make(std::function<void()> work, bool runInline, std::span<const JobHandle> after)
{
    auto state = std::make_shared<JobState>();
    state->work = std::move(work);
    state->runInline = runInline;
    for (const JobHandle& handle : after)
    {
        JobState* predecessor = handle.state_.get();
        if (!predecessor)
            continue;
        std::lock_guard lock(predecessor->mutex);
        if (predecessor->done.load(std::memory_order_acquire))
        {
            if (predecessor->exception)
            {
                std::lock_guard own(state->mutex);
                if (!state->exception)
                    state->exception = predecessor->exception;
            }
            continue;
        }
        state->pending.fetch_add(1, std::memory_order_relaxed);
        predecessor->successors.push_back(state);
    }
    JobQueue ready;
    Release(state, ready);
    for (auto& job : ready)
        RunReady(std::move(job));
    return JobHandle(std::move(state));
}

JobHandle Jobs::Schedule(std::function<void()> job, const JobHandle& after)
{
    return Make(std::move(job), false, std::span<const JobHandle>(&after, 1));
}

JobHandle Jobs::ScheduleBatches(int32_t count, int32_t batchSize, std::function<void(int32_t, int32_t)> body,
                                const JobHandle& after)
{
    const int32_t batch = std::max(batchSize, 1);
    return Schedule(
        [count, batch, body = std::move(body)] {
            if (count <= 0 || !body)
                return;
            const int32_t batches = (count - 1) / batch + 1;
            if (batches == 1)
            {
                body(0, count);
                return;
            }
            // The partitioner may hand a worker several batches at once; the
            // body still sees one batch per call.
            tbb::parallel_for(tbb::blocked_range<int32_t>(0, batches), [&](const tbb::blocked_range<int32_t>& range) {
                JobScope scope;
                for (int32_t b = range.begin(); b != range.end(); ++b)
                {
                    const int32_t begin = b * batch;
                    body(begin, begin + std::min(batch, count - begin));
                }
            });
        },
        after);
}

JobHandle Jobs::WhenAll(std::span<const JobHandle> handles)
{
    return Make({}, true, handles);
}

JobHandle Jobs::ScheduleRelease(std::function<void()> release, const JobHandle& after)
{
    return Make(std::move(release), true, std::span<const JobHandle>(&after, 1));
}

void Jobs::Wait(JobState& state)
{
    if (state.done.load(std::memory_order_acquire))
        return;
    ReleaseWorkers();
    JobWaiter waiter;
    {
        std::lock_guard lock(state.mutex);
        if (state.done.load(std::memory_order_acquire))
            return;
        state.waiter = &waiter;
    }
    GetPool().arena.execute([&] {
        JobScope scope;
        waiter.group.wait();
    });
}

void Jobs::CompleteAll()
{
    ReleaseWorkers();
    if (auto& pool = PoolSlot())
        pool->WaitAll();
}

int32_t Jobs::WorkerCount() { return GetPool().workers; }

void Jobs::SetWorkerCount(int32_t count)
{
    count = std::max(count, 1);
    ReleaseWorkers();
    auto& slot = PoolSlot();
    if (slot && slot->workers == count)
        return;
    if (slot)
        slot->WaitAll();
    slot = std::make_unique<Pool>(count);
}

bool Jobs::IsInJob() { return inJob; }

void Jobs::HoldWorkers()
{
    Hold& hold = TheHold();
    std::lock_guard lock(hold.mutex);
    hold.held.store(true, std::memory_order_release);
}

void Jobs::ReleaseWorkers()
{
    Hold& hold = TheHold();
    if (!hold.held.load(std::memory_order_acquire))
        return;
    JobQueue waiting;
    {
        std::lock_guard lock(hold.mutex);
        hold.held.store(false, std::memory_order_release);
        waiting.swap(hold.waiting);
    }
    for (auto& state : waiting)
        Enqueue(std::move(state));
}

bool Jobs::WorkersHeld() { return TheHold().held.load(std::memory_order_acquire); }

} // namespace km
