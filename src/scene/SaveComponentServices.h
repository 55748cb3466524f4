#pragma once

#include <functional>

namespace km {

class HookLedger;
class SceneObject;

// What the layouts ask of the save library: the save component of a door,
// action object, container or enemy just made. Called where each is made
// (the templates, interior furniture, the dungeon's action models). With
// nothing registered no object gets a save component, so nothing the player
// changes outlives its scene.
struct SaveComponentServices
{
    // --- save ---
    // Adds the save component matching the object's door, action, loot or
    // enemy component, when it has none yet.
    static std::function<void(SceneObject& object)> AddSaveComponent;

    // The registered answer, or nothing.
    static void Attach(SceneObject& object);

    static void ListHooks(HookLedger& ledger);
    static void Reset();
};

} // namespace km
