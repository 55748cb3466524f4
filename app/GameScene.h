#pragma once

namespace km {

// Registers the game scene (scene 1) and the stand-ins that let the game
// reach it until the subsystems that own them land: the switch from the
// start-up scene, a start of a game (the player in Harrowgate) and a
// save/load manager.
void RegisterGameScene();

} // namespace km
