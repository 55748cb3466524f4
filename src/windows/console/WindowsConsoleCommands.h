#pragma once

namespace km {

// The console commands that open the spell, item and potion makers.
namespace WindowsConsoleCommands {

void Register();

} // namespace WindowsConsoleCommands

} // namespace km
