#pragma once

#include "engine/routine/Routine.h"

namespace km {

// Resumes the routine in the first later frame at which the scaled time has
// advanced by `seconds`; with a time scale of 0 it waits until time runs again.
struct WaitForSeconds
{
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

} // namespace km
