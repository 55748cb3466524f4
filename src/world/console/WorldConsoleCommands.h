#pragma once

namespace km {

// The console commands over the world: map-pixel teleports, the weather,
// building names and the debug strings.
namespace WorldConsoleCommands {

void Register();

} // namespace WorldConsoleCommands

} // namespace km
