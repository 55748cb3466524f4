#pragma once

namespace km {

// The console command over the world clock's time scale.
namespace TimeConsoleCommands {

void Register();

} // namespace TimeConsoleCommands

} // namespace km
