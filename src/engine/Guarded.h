#pragma once

#include "engine/Log.h"

#include <exception>
#include <utility>

namespace km {

// Runs a call on behalf of the frame loop: an exception is logged with its
// message as an Exception and goes no further. Returns false when one was thrown.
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
        Log::Exception(e);
    }
    catch (...)
    {
        Log::Write(LogType::Exception, "Unknown exception");
    }
    return false;
}

} // namespace km
