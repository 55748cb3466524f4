#pragma once

namespace km {

// The console commands that dump classic blocks and the locations' block
// names into the persistent data folder.
namespace WorldDumpCommands {

void Register();

} // namespace WorldDumpCommands

} // namespace km
