#pragma once

#include <memory>

namespace km {

struct JobState;

// A scheduled job (see Jobs). Copies share the job. The main thread calls
// Complete() before it uses the job's results; an exception thrown by the job,
// or by any job it was scheduled after, comes out of Complete().
// An empty handle stands for a job that is already done.
class JobHandle
{
public:
    JobHandle() = default;
    explicit JobHandle(std::shared_ptr<JobState> state) : state_(std::move(state)) {}

    // Waits until the job has run (at once when it has), helping with other
    // jobs meanwhile, then rethrows its exception (once per job). Main thread
    // only: a job that needs another job's results is scheduled after it.
    void Complete();
    // True once the job has run and its writes are visible to this thread.
    bool IsCompleted() const;
    bool Valid() const { return static_cast<bool>(state_); }

private:
    friend class Jobs;

    std::shared_ptr<JobState> state_;
};

} // namespace km
