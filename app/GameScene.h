#pragma once

#include <string>

namespace km {

// Registers the game scene (scene 1) and the stand-ins that let the game
// reach it until the subsystems that own them land: the switch from the
// start-up scene, a start of a game (the player in Harrowgate) and a
// save/load manager.
void RegisterGameScene();

// The quest that --quest names: the game scene's start launches it once the
// game has begun (empty: none).
std::string& LaunchQuestOption();

} // namespace km
