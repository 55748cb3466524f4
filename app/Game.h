#pragma once

namespace km {

// Registers everything the game needs before its first frame, as the
// program does: the content readers, the text manager, the start-up scene
// (scene 0, which creates the content root) and the game scene (scene 1).
// The folders and the log must be set up before; the frame loop runs after.
void RegisterGame();

} // namespace km
