// The detection, knowledge and utility effects' part of magic's
// registration: soul traps, comprehend languages and the HUD's detectors.
#include "magic/MagicRegistration.h"

#include "classic_data/tables/MobileTypes.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/SoulTrap.h"
#include "rules/RulesServices.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"

namespace km {

namespace {

EntityEffectManager* ManagerOf(KorvanmereEntity& entity)
{
    KorvanmereEntityBehaviour* behaviour = entity.EntityBehaviour();
    return behaviour ? EntityEffectManager::Of(*behaviour) : nullptr;
}

void RegisterSoulTraps()
{
    RulesServices::TrapSoul = [](KorvanmereEntity& enemy, int32_t enemyId) {
        using Result = RulesServices::SoulTrapResult;
        EntityEffectManager* manager = ManagerOf(enemy);
        SoulTrap* trap = manager ? manager->FindIncumbentEffect<SoulTrap>() : nullptr;
        if (!trap)
            return Result::NoSoulTrap;
        if (!trap->RollTrapChance())
            return Result::RollFailed;
        return SoulTrap::FillEmptyTrapItem(static_cast<MobileTypes>(enemyId), false) ? Result::Stored
                                                                                     : Result::NoEmptyGem;
    };
    RulesServices::FillEmptyTrapItem = [](int32_t soulType, bool derursStarOnly) {
        return SoulTrap::FillEmptyTrapItem(static_cast<MobileTypes>(soulType), derursStarOnly);
    };
}

} // namespace

void MagicRegistration::RegisterUtilityEffects()
{
    RegisterSoulTraps();
}

} // namespace km
