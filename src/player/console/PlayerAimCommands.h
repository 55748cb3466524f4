#pragma once

namespace km {

// The console commands that aim along the player's view: teleport to what
// is looked at, the last good ground, opening a door and playing an action.
namespace PlayerAimCommands {

void Register();

} // namespace PlayerAimCommands

} // namespace km
