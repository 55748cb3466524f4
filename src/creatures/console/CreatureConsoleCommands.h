#pragma once

namespace km {

// The console commands over the enemies: AI on or off and killing them all.
namespace CreatureConsoleCommands {

void Register();

} // namespace CreatureConsoleCommands

} // namespace km
