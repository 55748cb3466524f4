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

struct Place
{
    bool day = true;
    bool inside = false;
    bool inDungeon = false;
    bool inSunlight = false;
    bool inHolyPlace = false;
    bool swimming = false;
};

Place WherePlayerIs()
{
    Place place;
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

bool RaceHas(const KorvanmereEntity& entity, KMCareer::SpecialAbilityFlags ability)
{
    const auto* player = dynamic_cast<const PlayerEntity*>(&entity);
    return player && (player->GetLiveRaceTemplate().SpecialAbilities & ability) == ability;
}

} // namespace

void PassiveSpecialsEffect::SetProperties()
{
    properties.Key = EffectKey;
    properties.ShowSpellIcon = false;
    bypassSavingThrows = true;
}

void PassiveSpecialsEffect::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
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
    const Place place = WherePlayerIs();
    const KMCareer& career = entity->Career();
    const int32_t reduced = static_cast<int32_t>(static_cast<float>(entity->RawMaxMagicka()) * -0.33f);
    if (!place.day || place.inside)
    {
        if (career.LightPoweredMagery == KMCareer::LightMageryFlags::UnableToCastInDarkness)
            entity->ChangeMaxMagickaModifier(unableToCastModifier);
        else if (career.LightPoweredMagery == KMCareer::LightMageryFlags::ReducedPowerInDarkness)
            entity->ChangeMaxMagickaModifier(reduced);
    }
    if (place.inSunlight)
    {
        if (career.DarknessPoweredMagery == KMCareer::DarknessMageryFlags::UnableToCastInLight)
            entity->ChangeMaxMagickaModifier(unableToCastModifier);
        else if (career.DarknessPoweredMagery == KMCareer::DarknessMageryFlags::ReducedPowerInLight)
            entity->ChangeMaxMagickaModifier(reduced);
    }
}

void PassiveSpecialsEffect::MagicRound()
{
    IncumbentEffect::MagicRound();
    KorvanmereEntity* entity = entityBehaviour ? entityBehaviour->Entity().get() : nullptr;
    const EntityEffectBroker* broker = SceneObject::FindObjectOfType<EntityEffectBroker>(true);
    if (!entity || !broker || broker->MagicRoundsSinceStartup() % regeneratePerRounds != 0)
        return;
    const Place place = WherePlayerIs();
    const KMCareer& career = entity->Career();
    bool regenerates = false;
    switch (career.Regeneration)
    {
    case KMCareer::RegenerationFlags::InLight:
        regenerates = place.day && !place.inDungeon;
        break;
    case KMCareer::RegenerationFlags::InDarkness:
        regenerates = !place.day || place.inDungeon;
        break;
    case KMCareer::RegenerationFlags::InWater:
        regenerates = manager && manager->IsPlayerEntity() && place.swimming;
        break;
    case KMCareer::RegenerationFlags::Always:
        regenerates = true;
        break;
    default:
        break; // combined flags regenerate nothing
    }
    if (regenerates)
        entity->IncreaseHealth(regenerateAmount);
    if ((career.DamageFromSunlight || RaceHas(*entity, KMCareer::SpecialAbilityFlags::SunDamage)) && place.inSunlight)
        entityBehaviour->DamageHealthFromSource(nullptr, sunDamageAmount, false, Vector3::zero());
    if ((career.DamageFromHolyPlaces || RaceHas(*entity, KMCareer::SpecialAbilityFlags::HolyDamage)) &&
        place.inHolyPlace)
        entityBehaviour->DamageHealthFromSource(nullptr, holyDamageAmount, false, Vector3::zero());
}

} // namespace km
