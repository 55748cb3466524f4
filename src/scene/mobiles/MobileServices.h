#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <string>

namespace km {

class HookLedger;

class SceneObject;

// The live state of an enemy that its sprite's behaviours read: its
// target, its health and the in-fighting flag of a transformed seducer.
class IEnemyCombatState
{
public:
    virtual ~IEnemyCombatState() = default;
    // The enemy's senses currently target the player.
    virtual bool TargetIsPlayer() const = 0;
    virtual int32_t CurrentHealth() const = 0;
    virtual int32_t MaxHealth() const = 0;
    virtual void SetSuppressInfighting(bool value) = 0;
};

// What enemy and townsperson sprites ask of the creature rules, the text
// system and the mod system above them; each registers its part at
// start-up. With nothing registered: an enemy's name is its record number,
// no replacement scale applies, no mod offers a sprite object and no enemy
// has a combat state (so the seducer never transforms by itself).
struct MobileServices
{
    // The localized name of an enemy by its record number.
    static std::function<std::string(int32_t enemyId)> LocalizedEnemyName;
    // The replacement scale of a record of an archive (1, 1 for none).
    static std::function<Vector2(int32_t archive, int32_t record)> ReplacementScale;
    // A new copy of the mod's scene-object asset of that name, or null.
    static std::function<SceneObject*(const std::string& name)> InstantiateModAsset;
    // The combat state of the enemy whose root object this is, or null.
    static std::function<IEnemyCombatState*(SceneObject& enemyRoot)> CombatStateOf;

    static std::string EnemyName(int32_t enemyId);
    static Vector2 ScaleOf(int32_t archive, int32_t record);
    static SceneObject* ModAsset(const std::string& name);
    static IEnemyCombatState* CombatState(SceneObject& enemyRoot);

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
