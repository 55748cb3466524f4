#pragma once

#include "engine/Engine.h"

#include <chrono>
#include <functional>

namespace km::fixtures {

// Runs game frames of a sixtieth of a second until `done` holds, for at most
// a minute of wall-clock time; true once it holds. What a worker thread
// finishes (a save written, a load read) takes a varying number of frames,
// many more on a loaded machine, so a fixed frame count would be flaky.
inline bool RunFramesUntil(const std::function<bool()>& done,
                           std::chrono::steady_clock::duration limit = std::chrono::minutes(1))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Engine::RunFrame(1.0f / 60.0f);
    }
    return true;
}

} // namespace km::fixtures
