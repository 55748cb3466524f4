#pragma once

#include "WeaponKeys.h"

#include "creatures/towns/MobilePersonMotor.h"
#include "creatures/towns/MobilePersonNPC.h"
#include "creatures/towns/PopulationManager.h"
#include "player/weapons/FPSWeapon.h"
#include "player/weapons/WeaponManager.h"

#include <functional>
#include <vector>

namespace km::fixtures {

// The townspeople on the streets of the town the player is in: active in
// the crowd's pool and shown.
inline std::vector<MobilePersonMotor*> Walkers()
{
    std::vector<MobilePersonMotor*> walkers;
    if (PopulationManager* crowd = PopulationManager::Current())
        for (const PopulationManager::PoolItem& item : crowd->PopulationPool())
            if (item.active && item.npc && item.npc->Motor()->sceneObject().activeSelf())
                walkers.push_back(item.npc->Motor());
    return walkers;
}

// A walker that has taken a step on the street and that `wanted` accepts
// (any when none is given), held still where it is; nullptr when none comes
// within ten seconds of frames.
inline MobilePersonMotor* StillWalker(const std::function<bool(MobilePersonMotor&)>& wanted = {})
{
    for (int32_t i = 0; i < 600; ++i)
    {
        for (MobilePersonMotor* walker : Walkers())
            if (walker->MoveCount() > 0 && (!wanted || wanted(*walker)))
            {
                walker->SetEnabled(false);
                return walker;
            }
        Engine::RunFrame(1.0f / 60.0f);
    }
    return nullptr;
}

// The person 1.5 units before the player, who looks at it, readies the
// weapon and swings it once by the keys (one attack per press); runs
// until `struck` holds (at most a second). Answers where the person stood.
inline Vector3 SwingAt(SceneObject& person, const std::function<bool()>& struck)
{
    const Vector3 at = StandBeforeTheWeapon(person, 1.5f, true);
    WeaponManager* weapons = GameManager::Instance()->WeaponManager();
    if (weapons->Sheathed)
        PressAction(InputManager::Actions::ReadyWeapon);
    Engine::RunFrames(30, 1.0f / 60.0f);
    // The last swing ends first (bare hands striking left take eight ticks).
    for (int32_t i = 0; i < 300 && weapons->ScreenWeapon->IsAttacking(); ++i)
        Engine::RunFrame(1.0f / 60.0f);
    PressAction(InputManager::Actions::SwingWeapon);
    for (int32_t i = 0; i < 60 && !struck(); ++i)
        Engine::RunFrame(1.0f / 60.0f);
    return at;
}

} // namespace km::fixtures
