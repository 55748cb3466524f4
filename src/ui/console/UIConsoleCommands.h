#pragma once

namespace km {

// The console commands of the interface: HUD popup lines, vertical sync,
// and the classic animations and movies.
namespace UIConsoleCommands {

void Register();

} // namespace UIConsoleCommands

} // namespace km
