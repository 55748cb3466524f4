#pragma once

#include "engine/routine/Routine.h"

namespace km {

// Resumes the routine in the routine pass of the next frame.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

} // namespace km
