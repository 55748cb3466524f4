/*
 * Passes questions from the sprites to functions registered by higher layers, so the sprite code
 * needs no dependency on them. The hooks are static and shared by the whole program. Each wrapper
 * tests its hook first, because calling an empty std::function throws, and gives a neutral answer
 * when none is set.
 */
#include "scene/mobiles/MobileServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<std::string(int32_t)> MobileServices::LocalizedEnemyName;
std::function<Vector2(int32_t, int32_t)> MobileServices::ReplacementScale;
std::function<SceneObject*(const std::string&)> MobileServices::InstantiateModAsset;
std::function<IEnemyCombatState*(SceneObject&)> MobileServices::CombatStateOf;

std::string MobileServices::EnemyName(int32_t enemyId)
{
    // Without a hook, enemy 29 is simply named "29".
    return LocalizedEnemyName ? LocalizedEnemyName(enemyId) : std::to_string(enemyId);
}

Vector2 MobileServices::ScaleOf(int32_t archive, int32_t record)
{
    return ReplacementScale ? ReplacementScale(archive, record) : Vector2(1.0f, 1.0f);
}

SceneObject* MobileServices::ModAsset(const std::string& name)
{
    return InstantiateModAsset ? InstantiateModAsset(name) : nullptr;
}

IEnemyCombatState* MobileServices::CombatState(SceneObject& enemyRoot)
{
    return CombatStateOf ? CombatStateOf(enemyRoot) : nullptr;
}

// An emptied hook tests false, which brings the wrappers back to their fallback answers.
void MobileServices::Reset()
{
    LocalizedEnemyName = {};
    ReplacementScale = {};
    InstantiateModAsset = {};
    CombatStateOf = {};
}

void MobileServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("LocalizedEnemyName", LocalizedEnemyName);
    ledger.Add("ReplacementScale", ReplacementScale);
    ledger.Add("InstantiateModAsset", InstantiateModAsset);
    ledger.Add("CombatStateOf", CombatStateOf);
}

} // namespace km
