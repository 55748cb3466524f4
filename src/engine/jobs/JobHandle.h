#pragma once

#include <memory>

namespace km {

struct JobState;

// A scheduled job. The main thread calls Complete() before it uses the
// job's results; an exception thrown by the job comes out of Complete().
class JobHandle
{
public:
    JobHandle() = default;
    explicit JobHandle(std::shared_ptr<JobState> state) : state_(std::move(state)) {}

    // Waits until the job has run (at once when it has, or for an empty handle).
    void Complete();
    bool IsCompleted() const;
    bool Valid() const { return static_cast<bool>(state_); }

private:
    std::shared_ptr<JobState> state_;
};

} // namespace km
