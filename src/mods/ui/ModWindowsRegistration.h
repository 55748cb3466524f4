#pragma once

#include "engine/routine/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace km {

// Fills the hooks through which the setup wizard opens the mod list and
// checks the mods' game versions, and the pause menu lists and opens the
// settings of mods that take changes during play.
class ModWindowsRegistration
{
public:
    static void RegisterWithGame();

    // Waits while `wait()` is true, then lets the player pick one of
    // `titles` (none picked: nothing opens; one title: no picker) and
    // opens its settings window with live change.
    static Routine OpenSettingsWindow(std::vector<std::string> titles, std::function<bool()> wait);
    // The live settings window of the mod, pushed on the UI root; false
    // when the mod is unknown or takes no changes during play.
    static bool OpenLiveSettings(const std::string& title);
};

} // namespace km
