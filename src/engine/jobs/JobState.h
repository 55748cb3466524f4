#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace km {

struct JobWaiter;

// The shared state of one job (internal to the job system).
struct JobState
{
    // The work; emptied (its captures destroyed) as soon as the job has run
    // or has been skipped because a predecessor failed.
    std::function<void()> work;
    // Trivial work (a combination, a release) runs on the thread that
    // finishes the last predecessor instead of being handed to the workers.
    bool runInline = false;

    // Predecessors still running, plus one held by the scheduler until the
    // job is fully set up.
    std::atomic<int32_t> pending{1};
    std::atomic<bool> done{false};

    // Guards everything below until `done` is set.
    std::mutex mutex;
    std::exception_ptr exception; // the job's own or a predecessor's
    std::vector<std::shared_ptr<JobState>> successors;
    // The main thread while it waits for this job in Complete().
    JobWaiter* waiter = nullptr;

    // Main thread only: the exception has come out of Complete() once.
    bool reported = false;
};

} // namespace km
