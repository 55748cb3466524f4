#pragma once

namespace km {

// The console command that clears the asset caches and reloads the game in place.
namespace SaveConsoleCommands {

void Register();

} // namespace SaveConsoleCommands

} // namespace km
