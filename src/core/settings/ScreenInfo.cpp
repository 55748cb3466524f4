/*
 * Keeps the two installed handlers in one shared state behind a mutex and answers size and
 * resolution calls through them. DisplaySize and Apply copy their handler under the lock and run
 * it after unlocking, since the mutex is not recursive and a handler may call back into this
 * class.
 */
#include "core/settings/ScreenInfo.h"

#include "core/app/KorvanmereCoreApplication.h"
#include "engine/render/Screen.h"

#include <mutex>

namespace km {

namespace {

struct State
{
    std::mutex mutex;
    ScreenInfo::ApplyHandler apply;
    ScreenInfo::DisplayHandler display;
};

State& GetState()
{
    // Built on first use, so a handler can be installed even during static initialisation.
    static State state;
    return state;
}

} // namespace

void ScreenInfo::SetDisplayHandler(DisplayHandler handler)
{
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.display = std::move(handler);
}

std::optional<ScreenInfo::Size> ScreenInfo::DisplaySize()
{
    if (WindowIsTheDisplay())
        return Size{Screen::width(), Screen::height()};
    DisplayHandler handler;
    {
        auto& s = GetState();
        std::lock_guard lock(s.mutex);
        handler = s.display;
    }
    if (!handler)
        return std::nullopt;
    const std::optional<Size> display = handler();
    // A handler may answer nothing or a size with a zero side; both count as no display.
    if (display && display->width > 0 && display->height > 0)
        return display;
    return std::nullopt;
}

ScreenInfo::Size ScreenInfo::DisplayOrScreenSize()
{
    return DisplaySize().value_or(Size{Screen::width(), Screen::height()});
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
    s.display = nullptr;
}

} // namespace km
