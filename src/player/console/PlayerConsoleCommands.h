#pragma once

namespace km {

// The console commands that move the player (map-pixel and location
// teleports, leaving an interior, levitation) and tune the movement.
namespace PlayerConsoleCommands {

void Register();

} // namespace PlayerConsoleCommands

} // namespace km
