#pragma once

#include "engine/routine/Routine.h"

#include <functional>
#include <utility>

namespace km {

// The waits a routine can await. Each resumes the routine in the routine
// pass of a later frame, except WaitForEndOfFrame (end of the current frame).

// Resumes in the next frame.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes in the first later frame at which the scaled time has advanced by
// `seconds`; with a time scale of 0 it waits until time runs again.
struct WaitForSeconds
{
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// As WaitForSeconds, in real time (not scaled).
struct WaitForSecondsRealtime
{
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after the drawing pass.
struct WaitForEndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the condition holds.
struct WaitUntil
{
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the condition no longer holds.
struct WaitWhile
{
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

} // namespace km
