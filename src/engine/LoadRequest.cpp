/*
 * Lets a load end just once: the mutex makes the first of Finish and Fail win, and a later call
 * changes nothing.
 */
#include "engine/LoadRequest.h"

#include <algorithm>

namespace km {

std::string LoadRequest::error() const
{
    std::lock_guard lock(mutex_);
    return error_;
}

void LoadRequest::SetProgress(float progress)
{
    if (isDone())
        return;
    // NaN fails the comparison and is stored as 0, as negative values are.
    progress_.store(progress > 0.0f ? std::min(progress, 1.0f) : 0.0f, std::memory_order_relaxed);
}

void LoadRequest::Finish()
{
    std::lock_guard lock(mutex_);
    if (isDone())
        return;
    progress_.store(1.0f, std::memory_order_relaxed);
    state_.store(State::Done, std::memory_order_release);
}

void LoadRequest::Fail(std::string message)
{
    std::lock_guard lock(mutex_);
    if (isDone())
        return;
    // Set before the state, so a reader that sees Failed finds the message.
    error_ = std::move(message);
    state_.store(State::Failed, std::memory_order_release);
}

} // namespace km
