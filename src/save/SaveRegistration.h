#pragma once

namespace km {

class SceneObject;

// Registers the save library's answers into the seams below it: the save
// components of the layouts' doors, action objects, containers and enemies,
// and the scene cache that the building transitions, the map-pixel moves and
// the game start drive. The game calls it once at start-up.
class SaveRegistration
{
public:
    static void RegisterWithGame();
    // The game scene's manager on its own object "SaveLoadManager".
    static SceneObject* BuildSaveLoadManager();
    // The player's save component (the player needs its enter/exit, camera
    // with mouse look, motor, entity and transport first).
    static void AddPlayerComponent(SceneObject& player);
    // The save component matching the object's door, action, container or
    // enemy, when it has none yet.
    static void AddSaveComponent(SceneObject& object);
};

} // namespace km
