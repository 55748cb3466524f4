#pragma once

#include "classic_data/tables/MobileTypes.h"
#include "engine/math/Vector3.h"
#include "scene/factory/MobileEnemy.h"
#include "scene/mobiles/MobileReactions.h"

#include <cstdint>
#include <functional>

namespace km {

class HookLedger;

class MobileUnit;
class SceneObject;
class Transform;

// The player's world context, as its enter/exit component keeps it.
class IPlayerEnterExit
{
public:
    virtual ~IPlayerEnterExit() = default;
    virtual bool IsPlayerInside() const = 0;
    virtual bool IsPlayerInsideDungeon() const = 0;
    // Exterior 1, Interior 2, Dungeon 3.
    virtual int32_t WorldContext() const = 0;
    // The current interior's and dungeon's objects (null when none).
    virtual Transform* InteriorTransform() const = 0;
    virtual Transform* DungeonTransform() const = 0;
};

// A motor that finds the ground under its body (the player's, an enemy's).
class IGroundMotor
{
public:
    virtual ~IGroundMotor() = default;
    // The ground point below within the distance, else the body's position.
    virtual Vector3 FindGroundPosition(float distance) = 0;
};

// The creature set-up on an enemy's root.
class IEnemySetup
{
public:
    virtual ~IEnemySetup() = default;
    virtual void ApplyEnemySettings(MobileTypes type, MobileReactions reaction, MobileEnemy::MobileGender gender,
                                    uint8_t classicSpawnDistanceType, bool alliedToPlayer) = 0;
    virtual MobileUnit* GetMobileBillboardChild() = 0;
};

// A quest resource that a placed object stands for: attaching it adds the
// quest's resource component to the object and links the resource back.
class IQuestResourceLink
{
public:
    virtual ~IQuestResourceLink() = default;
    virtual void AttachTo(SceneObject& object) = 0;
};

// The slain enemy a corpse marker stands for.
struct EnemyEntityInfo
{
    int32_t EnemyId = 0;
    // A class enemy (a person) rather than a monster.
    bool IsEnemyClass = false;
};

// What a foe spawner is given.
struct FoeSpawnerSettings
{
    MobileTypes FoeType = MobileTypes::None;
    int32_t SpawnCount = 0;
    float MinDistance = 0.0f;
    float MaxDistance = 0.0f;
    bool LineOfSightCheck = true;
    Transform* Parent = nullptr;
    bool AlliedToPlayer = false;
};

// What the scene factory asks of the player's and the creatures' components
// above it; each subsystem registers its part. With nothing registered the
// player has no enter/exit component and no motor (dropped loot and corpse
// markers fail with their errors), enemies have no motor and no set-up
// (they are made without settings) and a foe spawner object carries no
// spawner.
struct ActorServices
{
    static std::function<IPlayerEnterExit*(SceneObject& player)> EnterExitOf;
    static std::function<IGroundMotor*(SceneObject& player)> PlayerMotorOf;
    static std::function<IGroundMotor*(SceneObject& enemy)> EnemyMotorOf;
    static std::function<IEnemySetup*(SceneObject& enemy)> EnemySetupOf;
    static std::function<void(SceneObject& object, const FoeSpawnerSettings& settings)> AddFoeSpawner;

    // The registered answers, or null.
    static IPlayerEnterExit* EnterExit(SceneObject& player);
    static IGroundMotor* PlayerMotor(SceneObject& player);
    static IGroundMotor* EnemyMotor(SceneObject& enemy);
    static IEnemySetup* EnemySetup(SceneObject& enemy);

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
