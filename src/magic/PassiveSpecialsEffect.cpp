/*
 * Applies the career and race specials that depend on where the player is. WherePlayerIs takes a
 * snapshot of the surroundings, and the static MageryModifier and RoundOutcomeAt turn it into
 * numbers and flags without changing anything. ConstantEffect and MagicRound then apply those
 * results to the entity found through the behaviour that Start stored, so Start has to run first.
 */
#include "magic/PassiveSpecialsEffect.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "player/motor/PlayerMotor.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerEntity.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

namespace km {

namespace {

// An entity that is not a player fails the cast and has no race specials. Comparing the masked
// value with the ability asks for every bit of it, not just one.
bool RaceHas(const KorvanmereEntity& entity, KMCareer::SpecialAbilityFlags ability)
{
    const auto* player = dynamic_cast<const PlayerEntity*>(&entity);
    return player && (player->GetLiveRaceTemplate().SpecialAbilities & ability) == ability;
}

} // namespace

// Each source may be absent, and its fields then keep their defaults: daytime, outdoors, not in
// sunlight, not in a holy place, not swimming. With those defaults the magery change is 0 and no
// damage is done.
PassiveSpecialsEffect::Surroundings PassiveSpecialsEffect::WherePlayerIs()
{
    Surroundings place;
    if (KorvanmereCore* core = KorvanmereCore::Instance())
        place.day = core->WorldTime().Now().IsDay();
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (const PlayerEnterExit* enterExit = game ? game->PlayerEnterExit() : nullptr)
    {
        place.inside = enterExit->IsPlayerInside();
        place.inDungeon = enterExit->IsPlayerInsideDungeon();
        place.inSunlight = enterExit->IsPlayerInSunlight();
        place.inHolyPlace = enterExit->IsPlayerInHolyPlace();
    }
    if (const PlayerMotor* motor = game ? game->PlayerMotor() : nullptr)
        place.swimming = motor->IsSwimming();
    return place;
}

int32_t PassiveSpecialsEffect::MageryModifier(const KMCareer& career, int32_t rawMaxMagicka, const Surroundings& place)
{
    // The cast cuts towards zero: a raw maximum of 50 gives -16.5 and so -16.
    const int32_t reduced = static_cast<int32_t>(static_cast<float>(rawMaxMagicka) * -0.33f);
    int32_t change = 0;
    // Any interior counts as darkness here, even by day.
    if (!place.day || place.inside)
    {
        if (career.LightPoweredMagery == KMCareer::LightMageryFlags::UnableToCastInDarkness)
            change += unableToCastModifier;
        else if (career.LightPoweredMagery == KMCareer::LightMageryFlags::ReducedPowerInDarkness)
            change += reduced;
    }
    // Tested apart from the darkness case, not as its else, so the changes add up when both apply.
    // Outdoors by day but out of the sunlight, neither applies.
    if (place.inSunlight)
    {
        if (career.DarknessPoweredMagery == KMCareer::DarknessMageryFlags::UnableToCastInLight)
            change += unableToCastModifier;
        else if (career.DarknessPoweredMagery == KMCareer::DarknessMageryFlags::ReducedPowerInLight)
            change += reduced;
    }
    return change;
}

PassiveSpecialsEffect::RoundOutcome PassiveSpecialsEffect::RoundOutcomeAt(const KorvanmereEntity& entity,
                                                                          const Surroundings& place,
                                                                          bool playerManager)
{
    const KMCareer& career = entity.Career();
    RoundOutcome outcome;
    // Light and darkness are judged by the dungeon flag, not by inside as in MageryModifier: by
    // day in a building that is no dungeon, InLight regenerates and InDarkness does not.
    switch (career.Regeneration)
    {
    case KMCareer::RegenerationFlags::InLight:
        outcome.regenerates = place.day && !place.inDungeon;
        break;
    case KMCareer::RegenerationFlags::InDarkness:
        outcome.regenerates = !place.day || place.inDungeon;
        break;
    case KMCareer::RegenerationFlags::InWater:
        // The surroundings describe the player, so another entity's manager must not take the
        // player's swimming for its own.
        outcome.regenerates = playerManager && place.swimming;
        break;
    case KMCareer::RegenerationFlags::Always:
        outcome.regenerates = true;
        break;
    default:
        break; // combined flags regenerate nothing
    }
    // Career and race are joined by "or" into one flag, so an entity with both takes the damage
    // once, 12 and not 24.
    outcome.sunDamage =
        (career.DamageFromSunlight || RaceHas(entity, KMCareer::SpecialAbilityFlags::SunDamage)) && place.inSunlight;
    outcome.holyDamage = (career.DamageFromHolyPlaces || RaceHas(entity, KMCareer::SpecialAbilityFlags::HolyDamage)) &&
                         place.inHolyPlace;
    return outcome;
}

void PassiveSpecialsEffect::SetProperties()
{
    properties.Key = EffectKey;
    properties.ShowSpellIcon = false;
    bypassSavingThrows = true;
}

void PassiveSpecialsEffect::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    // The base Start runs first because the next line reads the inherited manager, not the
    // parameter. The behaviour may come back null, and the later calls test for that.
    IncumbentEffect::Start(newManager, newCaster);
    entityBehaviour = GetPeeredEntityBehaviour(manager);
}

bool PassiveSpecialsEffect::IsLikeKind(const IncumbentEffect& other) const
{
    return dynamic_cast<const PassiveSpecialsEffect*>(&other) != nullptr;
}

void PassiveSpecialsEffect::ConstantEffect()
{
    KorvanmereEntity* entity = entityBehaviour ? entityBehaviour->Entity().get() : nullptr;
    if (!entity)
        return;
    // A change of 0 converts to false, so the modifier is left alone when nothing applies.
    if (const int32_t change = MageryModifier(entity->Career(), entity->RawMaxMagicka(), WherePlayerIs()))
        entity->ChangeMaxMagickaModifier(change);
}

void PassiveSpecialsEffect::MagicRound()
{
    // The base round runs before the early return, so it is not held to the slower pace below.
    IncumbentEffect::MagicRound();
    KorvanmereEntity* entity = entityBehaviour ? entityBehaviour->Entity().get() : nullptr;
    const EntityEffectBroker* broker = SceneObject::FindObjectOfType<EntityEffectBroker>(true);
    // One test paces all three outcomes: with the count at 8 they are applied, at 9, 10 and 11
    // they are not, and at 12 they are again.
    if (!entity || !broker || broker->MagicRoundsSinceStartup() % regeneratePerRounds != 0)
        return;
    const RoundOutcome outcome = RoundOutcomeAt(*entity, WherePlayerIs(), manager && manager->IsPlayerEntity());
    // The outcomes are independent and can fall in the same round: 1 health is given first, then
    // 12 damage for sunlight and 12 for a holy place.
    if (outcome.regenerates)
        entity->IncreaseHealth(regenerateAmount);
    // The null source means that no entity is named as the one dealing the damage.
    if (outcome.sunDamage)
        entityBehaviour->DamageHealthFromSource(nullptr, sunDamageAmount, false, Vector3::zero());
    if (outcome.holyDamage)
        entityBehaviour->DamageHealthFromSource(nullptr, holyDamageAmount, false, Vector3::zero());
}

} // namespace km
