#pragma once

namespace km {

// The console commands over places: a location's map pixel, the dungeon's
// exit and the doors of an interior; and the walk and run speed tuning.
namespace PlayerPlaceCommands {

void Register();

} // namespace PlayerPlaceCommands

} // namespace km
