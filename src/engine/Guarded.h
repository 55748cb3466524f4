#pragma once

#include "engine/Log.h"
#include "engine/LogOnce.h"

#include <exception>
#include <utility>

namespace km {

// Runs a call on behalf of the frame loop: an exception is logged with its
// message as an Exception and goes no further; the same exception again (a
// component that fails every frame) is counted rather than logged each time
// (LogOnce). Returns false when one was thrown.
template <typename Function>
bool CallGuarded(Function&& function) noexcept
{
    try
    {
        std::forward<Function>(function)();
        return true;
    }
    catch (const std::exception& e)
    {
        LogOnce::Exception(e);
    }
    catch (...)
    {
        LogOnce::Write(LogType::Exception, "Unknown exception");
    }
    return false;
}

} // namespace km
