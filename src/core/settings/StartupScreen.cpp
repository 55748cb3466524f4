/*
 * Carries the stored screen settings to the platform layer. InstallWindowHandler connects
 * ScreenInfo to the window, and Apply then pushes the resolution through SettingsManager before it
 * sets vertical sync and quality directly on Platform.
 */
#include "core/settings/StartupScreen.h"

#include "core/settings/ScreenInfo.h"
#include "core/settings/SettingsManager.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"

#include <optional>

namespace km {

void StartupScreen::InstallWindowHandler()
{
    ScreenInfo::SetApplyHandler(&Platform::SetResolution);
    // The display a window opens on; a headless run has none.
    ScreenInfo::SetDisplayHandler([]() -> std::optional<ScreenInfo::Size> {
        // Checked on each call, not once at installation, so the answer follows whether a window
        // exists at that moment.
        if (!Window::current())
            return std::nullopt;
        const Resolution desktop = Platform::currentResolution();
        return ScreenInfo::Size{desktop.width, desktop.height};
    });
}

void StartupScreen::ApplyResolution(const SettingsManager& settings)
{
    // ExclusiveFullscreen has no effect alone: with Fullscreen off, the else branch passes false
    // and a window is asked for.
    if (settings.ExclusiveFullscreen() && settings.Fullscreen())
        SettingsManager::SetScreenResolution(settings.ResolutionWidth(), settings.ResolutionHeight(),
                                             FullScreenMode::ExclusiveFullScreen);
    else
        SettingsManager::SetScreenResolution(settings.ResolutionWidth(), settings.ResolutionHeight(),
                                             settings.Fullscreen());
}

void StartupScreen::Apply(const SettingsManager& settings)
{
    ApplyResolution(settings);
    Platform::SetVSyncCount(settings.VSync() ? 1 : 0);
    Platform::SetQualityLevel(settings.QualityLevel());
}

} // namespace km
