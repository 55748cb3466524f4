// Regenerates health, user takes damage, health leech and vampiric effect.
#include "magic/effects/PassiveEnchantments.h"

#include "engine/scene/SceneObject.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/KorvanmereCoreItem.h"

namespace km {

namespace {

using Flags = EnchantmentPayloadFlags;

// Gives null both for a missing behaviour and for one without an entity, so callers need a single
// test. The pointer is borrowed and must not be deleted.
KorvanmereEntity* EntityOf(KorvanmereEntityBehaviour* behaviour)
{
    return behaviour ? behaviour->Entity().get() : nullptr;
}

} // namespace

void RegensHealth::MagicRound()
{
    PassiveEnchantment::MagicRound();
    KorvanmereEntity* wearer = ItemEnchantment::Wearer(*this);
    const std::optional<int32_t> param = Param();
    if (!wearer || !param || !ItemEnchantment::EveryNthRound(regeneratePerRounds))
        return;
    // Darkness is wherever the sun does not reach: indoors and at night alike.
    const bool sunlight = ItemEnchantment::CurrentSurroundings().inSunlight;
    // Indoors at noon sunlight is false, so row 2 heals and row 1 does not; row 0 heals either
    // way.
    if (*param == 0 || (*param == 1 && sunlight) || (*param == 2 && !sunlight))
        wearer->IncreaseHealth(regenerateAmount);
}

void UserTakesDamage::MagicRound()
{
    PassiveEnchantment::MagicRound();
    KorvanmereEntity* wearer = ItemEnchantment::Wearer(*this);
    const std::optional<int32_t> param = Param();
    if (!wearer || !param || !ItemEnchantment::EveryNthRound(damagePerRounds))
        return;
    const ItemEnchantment::Surroundings place = ItemEnchantment::CurrentSurroundings();
    // Only the condition named by the parameter counts: row 1 does no harm in sunlight outside a
    // holy place.
    if ((*param == 0 && place.inSunlight) || (*param == 1 && place.inHolyPlace))
        wearer->DecreaseHealth(damageAmount);
}

std::optional<PayloadCallbackResults> HealthLeech::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>& param,
    KorvanmereEntityBehaviour* sourceEntity, KorvanmereEntityBehaviour*, KorvanmereCoreItem* sourceItem, int32_t)
{
    // Stamped before the parameter is looked at, so all rows record the time, even without a user
    // entity. The Enchanted payload starts the clock for a newly enchanted item. The context is
    // compared for equality, so a call must carry a single flag to match.
    if (sourceItem && (context == Flags::Enchanted || context == Flags::Used || context == Flags::Strikes))
        sourceItem->timeHealthLeechLastUsed = ItemEnchantment::ClassicMinuteNow();
    KorvanmereEntity* user = EntityOf(sourceEntity);
    if (!param || param->ClassicParam != 0 || !user)
        return std::nullopt;
    if (context == Flags::Used)
        user->DecreaseHealth(leechCastAmount);
    else if (context == Flags::Strikes)
        user->DecreaseHealth(leechWeaponAmount);
    return std::nullopt;
}

void HealthLeech::MagicRound()
{
    PassiveEnchantment::MagicRound();
    KorvanmereCoreItem* item = ItemEnchantment::HeldItem(*this);
    KorvanmereEntity* wearer = ItemEnchantment::Wearer(*this);
    const std::optional<int32_t> param = Param();
    // Row 0 stops here because it takes its health in the payload callback.
    if (!item || !wearer || !param || *param == 0 || ItemEnchantment::InSyntheticTime())
        return;
    // Both times are widened to signed 64 bits before subtracting, so a stamp later than now gives
    // a negative gap, which stays under the limit, instead of a huge one.
    const int64_t since =
        static_cast<int64_t>(ItemEnchantment::ClassicMinuteNow()) - static_cast<int64_t>(item->timeHealthLeechLastUsed);
    const int64_t allowed = *param == 1 ? dailyMinutes : weeklyMinutes;
    // Reaching the limit exactly still costs nothing: in row 1 a gap of 1440 minutes is free and
    // 1441 lets the drain begin.
    if (since > allowed && ItemEnchantment::EveryNthRound(timeLeechPerRounds))
        wearer->DecreaseHealth(timeLeechAmount);
}

std::optional<PayloadCallbackResults> VampiricEffect::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags, const std::optional<km::EnchantmentParam>& param, KorvanmereEntityBehaviour* sourceEntity,
    KorvanmereEntityBehaviour*, KorvanmereCoreItem*, int32_t sourceDamage)
{
    KorvanmereEntity* attacker = EntityOf(sourceEntity);
    // Heals by the full damage passed in: 12 points of damage give the attacker 12 health. Row 0
    // gets nothing here.
    if (param && param->ClassicParam == 1 && attacker)
        attacker->IncreaseHealth(sourceDamage);
    return std::nullopt;
}

void VampiricEffect::MagicRound()
{
    PassiveEnchantment::MagicRound();
    KorvanmereEntity* wearer = ItemEnchantment::Wearer(*this);
    const std::optional<int32_t> param = Param();
    if (!wearer || !param || *param != 0 || !ItemEnchantment::EveryNthRound(drainPerRounds))
        return;
    for (const PlayerGPS::NearbyObject& nearby :
         ItemEnchantment::Nearby(ItemEnchantment::NearbyFlags::Enemy, vampiricDrainRange))
    {
        SceneObject* object = nearby.sceneObject.Get();
        auto* behaviour = object ? object->GetComponent<KorvanmereEntityBehaviour>() : nullptr;
        KorvanmereEntity* victim = EntityOf(behaviour);
        // An entry whose object is gone or has no entity is passed over, so the wearer gains
        // nothing from it.
        if (!victim)
            continue;
        // One point moves for each victim: three enemies in range lose 1 each and the wearer is
        // given 3.
        victim->DecreaseHealth(1);
        wearer->IncreaseHealth(1);
    }
}

} // namespace km
