#pragma once

namespace km {

// Registers the pause menu and the three controls windows with the window
// factory as the UI root's persistent windows of types PauseOptions,
// Controls, JoystickControls and CoreMouseControls, each made with the
// window manager and no previous window; and gives the UI root the colour
// picker of its colour buttons and its post-processing effects window.
struct SettingsWindowsRegistration
{
    static void RegisterWithGame();
    // Forgets the controls windows' unsaved stores and the configuration
    // manager's instance (used between tests).
    static void ResetStatics();
};

} // namespace km
