/*
 * Keeps one replaceable function per service, so scene code can reach player and enemy components
 * through interfaces without depending on the classes behind them.
 */
#include "scene/mobiles/ActorServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<IPlayerEnterExit*(SceneObject&)> ActorServices::EnterExitOf;
std::function<IGroundMotor*(SceneObject&)> ActorServices::PlayerMotorOf;
std::function<IGroundMotor*(SceneObject&)> ActorServices::EnemyMotorOf;
std::function<IEnemySetup*(SceneObject&)> ActorServices::EnemySetupOf;
// Has no null-checking wrapper like the four lookups, so callers must test it before calling.
std::function<void(SceneObject&, const FoeSpawnerSettings&)> ActorServices::AddFoeSpawner;

IPlayerEnterExit* ActorServices::EnterExit(SceneObject& player)
{
    // Calling an empty std::function throws, so an unregistered hook is turned into null here.
    return EnterExitOf ? EnterExitOf(player) : nullptr;
}

IGroundMotor* ActorServices::PlayerMotor(SceneObject& player)
{
    return PlayerMotorOf ? PlayerMotorOf(player) : nullptr;
}

IGroundMotor* ActorServices::EnemyMotor(SceneObject& enemy)
{
    return EnemyMotorOf ? EnemyMotorOf(enemy) : nullptr;
}

IEnemySetup* ActorServices::EnemySetup(SceneObject& enemy)
{
    return EnemySetupOf ? EnemySetupOf(enemy) : nullptr;
}

// A new hook must be added here and in ListHooks by hand.
void ActorServices::Reset()
{
    EnterExitOf = {};
    PlayerMotorOf = {};
    EnemyMotorOf = {};
    EnemySetupOf = {};
    AddFoeSpawner = {};
}

void ActorServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("EnterExitOf", EnterExitOf);
    ledger.Add("PlayerMotorOf", PlayerMotorOf);
    ledger.Add("EnemyMotorOf", EnemyMotorOf);
    ledger.Add("EnemySetupOf", EnemySetupOf);
    ledger.Add("AddFoeSpawner", AddFoeSpawner);
}

} // namespace km
