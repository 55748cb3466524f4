#pragma once

namespace km {

class SettingsManager;

// The screen settings that take effect when the program starts: the
// resolution and screen mode through SetScreenResolution (exclusive full
// screen when both Fullscreen and ExclusiveFullscreen are on, else a
// full-screen window or a window by Fullscreen), vertical sync (one
// refresh when VSync is on, none when off) and the renderer's quality level.
class StartupScreen
{
public:
    // Makes SetScreenResolution reach the window (or, headless, the screen)
    // and fit it to the display the window is on (headless: none).
    static void InstallWindowHandler();
    static void Apply(const SettingsManager& settings);
    // The resolution and screen mode only.
    static void ApplyResolution(const SettingsManager& settings);
};

} // namespace km
