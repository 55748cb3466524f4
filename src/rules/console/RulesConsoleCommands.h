#pragma once

namespace km {

// The console commands over the player's entity: god mode, no-clip,
// no-target, health, level, crime and legal reputation, and items.
namespace RulesConsoleCommands {

void Register();

} // namespace RulesConsoleCommands

} // namespace km
