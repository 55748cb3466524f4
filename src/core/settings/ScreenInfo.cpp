#include "core/settings/ScreenInfo.h"

#include "core/app/KorvanmereCoreApplication.h"
#include "engine/platform/Platform.h"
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

ScreenInfo::Size ScreenInfo::DisplaySize()
{
    if (!WindowIsTheDisplay())
        if (const Resolution display = Platform::currentResolution(); display.width > 0 && display.height > 0)
            return {display.width, display.height};
    return {Screen::width(), Screen::height()};
}

bool ScreenInfo::WindowIsTheDisplay() { return KorvanmereCoreApplication::IsMobilePlatform(); }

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
