/*
 * Lets a thread wait for one job and then receive its exception, leaving the waiting itself to
 * Jobs::Wait.
 */
#include "engine/jobs/JobHandle.h"

#include "engine/jobs/JobState.h"
#include "engine/jobs/Jobs.h"

#include <stdexcept>

namespace km {

void JobHandle::Complete()
{
    if (!state_)
        return;
    if (Jobs::IsInJob())
        throw std::logic_error("A job cannot wait for another job; schedule it after that job instead");
    Jobs::Wait(*state_);
    if (state_->exception && !state_->reported)
    {
        // Set before the throw, so a second Complete() on any copy returns normally.
        state_->reported = true;
        std::rethrow_exception(state_->exception);
    }
}

bool JobHandle::IsCompleted() const { return !state_ || state_->done.load(std::memory_order_acquire); }

} // namespace km
