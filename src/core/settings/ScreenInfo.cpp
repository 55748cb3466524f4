#include "core/settings/ScreenInfo.h"

#include <mutex>

namespace km {

namespace {

struct State
{
    std::mutex mutex;
    int32_t width = 0;
    int32_t height = 0;
    ScreenInfo::ApplyHandler apply;
};

State& GetState()
{
    static State state;
    return state;
}

} // namespace

int32_t ScreenInfo::Width()
{
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    return s.width;
}

int32_t ScreenInfo::Height()
{
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    return s.height;
}

void ScreenInfo::SetSize(int32_t width, int32_t height)
{
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.width = width;
    s.height = height;
}

void ScreenInfo::SetApplyHandler(ApplyHandler handler)
{
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.apply = std::move(handler);
}

void ScreenInfo::Apply(int32_t width, int32_t height, FullScreenMode mode)
{
    ApplyHandler handler;
    {
        auto& s = GetState();
        std::lock_guard lock(s.mutex);
        handler = s.apply;
    }
    if (handler)
        handler(width, height, mode);
}

void ScreenInfo::Reset()
{
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.width = 0;
    s.height = 0;
    s.apply = nullptr;
}

} // namespace km
