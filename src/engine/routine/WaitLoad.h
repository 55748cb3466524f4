#pragma once

#include "engine/LoadRequest.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <utility>

namespace km {

// Waits for an asset being loaded: the routine goes on at once when the
// request has ended (done or failed), otherwise in the first later frame in
// which it has. The routine then reads the request's state.
struct WaitLoad
{
    std::shared_ptr<const LoadRequest> request;
    explicit WaitLoad(std::shared_ptr<const LoadRequest> r) : request(std::move(r)) {}
    bool await_ready() const noexcept { return !request || request->isDone(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

} // namespace km
