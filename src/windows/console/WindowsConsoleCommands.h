#pragma once

namespace km {

// The console commands that open the spell, item and potion makers and
// bring a summoned vorai with its quest.
namespace WindowsConsoleCommands {

void Register();

} // namespace WindowsConsoleCommands

} // namespace km
