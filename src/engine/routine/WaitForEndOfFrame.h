#pragma once

#include "engine/routine/Routine.h"

namespace km {

// Resumes the routine at the end of this frame, after the drawing pass
// (awaited in the end-of-frame pass itself: at the end of the next frame).
struct WaitForEndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

} // namespace km
