// The artifacts that call up an ally against the hostile creatures near
// the player: Velluse's Rose and the Skull of Corruption.
#include "magic/effects/ArtifactEffects.h"

#include "magic/effects/AfflictionSupport.h"
#include "magic/effects/ArtifactSupport.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/factory/SceneObjectHelper.h"

namespace km {

namespace {

// Both distances go to the foe spawner, so the ally is placed no nearer than 4 and no farther than
// 20.
constexpr float minSpawnDistance = 4.0f;
constexpr float maxSpawnDistance = 20.0f;
// Reported with a successful summon only; the refused paths return nothing and so report no wear.
constexpr int32_t summonWear = 100;

// Both artifacts answer to the Used payload alone, and the callbacks test for the same flag, so a
// new trigger must be added in both places.
void SetSummonProperties(EffectProperties& properties, const char* key)
{
    properties.Key = key;
    properties.ShowSpellIcon = false;
    properties.EnchantmentPayloadFlags = EnchantmentPayloadFlags::Used;
}

std::optional<PayloadCallbackResults> Summon(MobileTypes foeType)
{
    SceneObjectHelper::CreateFoeSpawner(true, foeType, 1, minSpawnDistance, maxSpawnDistance, nullptr, true);
    return PayloadCallbackResults{0, summonWear, false};
}

// Tells the player why nothing came. The empty result keeps a fruitless use apart from a summon,
// which returns its wear.
std::optional<PayloadCallbackResults> NoMonstersNearby()
{
    AfflictionSupport::ShowHUDText("noMonstersNearby", 1.0f);
    return std::nullopt;
}

// Null when the scene object is gone, has no behaviour or holds an entity that is not an enemy.
// The pointer is borrowed from the behaviour's entity, so callers use it at once and don't keep
// it.
EnemyEntity* EnemyOf(const PlayerGPS::NearbyObject& nearby)
{
    SceneObject* object = nearby.sceneObject.Get();
    auto* behaviour = object ? object->GetComponent<KorvanmereEntityBehaviour>() : nullptr;
    return behaviour ? dynamic_cast<EnemyEntity*>(behaviour->Entity().get()) : nullptr;
}

} // namespace

void VelluseRoseEffect::SetProperties() { SetSummonProperties(properties, EffectKey); }

std::optional<PayloadCallbackResults> VelluseRoseEffect::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>&, KorvanmereEntityBehaviour*,
    KorvanmereEntityBehaviour*, KorvanmereCoreItem*, int32_t)
{
    if (context != EnchantmentPayloadFlags::Used)
        return std::nullopt;
    if (ArtifactSupport::NearbyHostiles(enemyRange).empty())
        return NoMonstersNearby();
    return Summon(MobileTypes::Vorgoth);
}

void SkullOfCorruptionEffect::SetProperties() { SetSummonProperties(properties, EffectKey); }

std::optional<PayloadCallbackResults> SkullOfCorruptionEffect::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>&, KorvanmereEntityBehaviour*,
    KorvanmereEntityBehaviour*, KorvanmereCoreItem*, int32_t)
{
    if (context != EnchantmentPayloadFlags::Used)
        return std::nullopt;
    // Kept in a local because nearest points into this list until the end of the method.
    const std::vector<PlayerGPS::NearbyObject> hostiles = ArtifactSupport::NearbyHostiles(enemyRange);
    if (hostiles.empty())
        return NoMonstersNearby();
    // The nearest; the first of equals stays.
    const PlayerGPS::NearbyObject* nearest = &hostiles.front();
    // The scan doesn't count on the list being sorted, as a source set through SetNearbySource may
    // give any order. With distances 7, 5 and 5 the second entry wins.
    for (const PlayerGPS::NearbyObject& hostile : hostiles)
        if (hostile.distance < nearest->distance)
            nearest = &hostile;
    const EnemyEntity* enemy = EnemyOf(*nearest);
    // NearbyHostiles accepts any entity off the player's side, but only an EnemyEntity has a
    // creature ID to copy. If the nearest one has none, the use is refused; the next nearest is
    // not tried.
    if (!enemy || enemy->Team() == MobileTeams::PlayerAlly)
        return NoMonstersNearby();
    // Only the ID is carried over, so the ally is of the same kind but takes nothing of the
    // original's current state.
    return Summon(static_cast<MobileTypes>(enemy->MobileEnemy().ID));
}

} // namespace km
