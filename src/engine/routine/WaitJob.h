#pragma once

#include "engine/jobs/JobHandle.h"
#include "engine/routine/Routine.h"

#include <utility>

namespace km {

// Waits for a job: the routine goes on at once when the job has completed,
// otherwise in the first later frame in which it has. The job's exception
// is rethrown inside the routine.
struct WaitJob
{
    JobHandle job;
    explicit WaitJob(JobHandle j) : job(std::move(j)) {}
    bool await_ready() const noexcept { return job.IsCompleted(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() { job.Complete(); }
};

} // namespace km
