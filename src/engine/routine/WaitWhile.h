#pragma once

#include "engine/routine/Routine.h"

#include <functional>
#include <utility>

namespace km {

// Resumes the routine in the first later frame in which the condition no longer holds.
struct WaitWhile
{
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

} // namespace km
