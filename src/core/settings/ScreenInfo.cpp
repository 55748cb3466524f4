#include "core/settings/ScreenInfo.h"

#include "engine/render/Screen.h"

#include <mutex>

namespace km {

namespace {

struct State
{
    std::mutex mutex;
    ScreenInfo::ApplyHandler apply;
};

State& GetState()
{
    static State state;
    return state;
}

} // namespace

int32_t ScreenInfo::Width() { return Screen::width(); }
int32_t ScreenInfo::Height() { return Screen::height(); }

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
    s.apply = nullptr;
}

} // namespace km
