#pragma once

namespace km {

// The console commands that infect or poison the player and analyse the
// potion recipes.
namespace MagicConsoleCommands {

void Register();

} // namespace MagicConsoleCommands

} // namespace km
