#pragma once

namespace km {

// Registers the service popups' window classes (guild, training, donation,
// cure, merchants, tavern) and the routing of a click on a placed person.
struct PopupsRegistration
{
    static void RegisterWithGame();
};

} // namespace km
