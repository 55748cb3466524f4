#pragma once

namespace km {

// The console commands of the mod system.
namespace ModsConsoleCommands {

void Register();

} // namespace ModsConsoleCommands

} // namespace km
