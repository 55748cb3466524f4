#pragma once

#include "engine/routine/Routine.h"

namespace km {

// Resumes the routine in the first later frame at which `seconds` of real
// time (not scaled) have passed.
struct WaitForSecondsRealtime
{
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

} // namespace km
