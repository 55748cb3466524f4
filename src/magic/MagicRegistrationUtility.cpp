// The detection, knowledge and utility effects' part of magic's
// registration: soul traps and comprehend languages.
#include "magic/MagicRegistration.h"

#include "classic_data/tables/MobileTypes.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/KnowledgeEffects.h"
#include "magic/effects/SoulTrap.h"
#include "rules/RulesServices.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/CombatServices.h"

namespace km {

namespace {

// Fills two RulesServices hooks. TrapSoul makes its checks in a fixed order (a live trap on the
// enemy, the trap's chance roll, an empty item to hold the soul), and each failure has its own
// result so that the caller can tell them apart.
void RegisterSoulTraps()
{
    RulesServices::TrapSoul = [](KorvanmereEntity& enemy, int32_t enemyId) {
        using Result = RulesServices::SoulTrapResult;
        EntityEffectManager* manager = EntityEffectManager::Of(enemy);
        // An entity without an effect manager counts as one without a trap.
        SoulTrap* trap = manager ? manager->FindIncumbentEffect<SoulTrap>() : nullptr;
        if (!trap)
            return Result::NoSoulTrap;
        // Rolled before any item is filled, so a failed roll uses up no empty trap item.
        if (!trap->RollTrapChance())
            return Result::RollFailed;
        return SoulTrap::FillEmptyTrapItem(static_cast<MobileTypes>(enemyId), false) ? Result::Stored
                                                                                     : Result::NoEmptyGem;
    };
    // Passes the caller's derursStarOnly through, where TrapSoul passes false.
    RulesServices::FillEmptyTrapItem = [](int32_t soulType, bool derursStarOnly) {
        return SoulTrap::FillEmptyTrapItem(static_cast<MobileTypes>(soulType), derursStarOnly);
    };
}

// The live comprehend-languages effect's chance helps calm an enemy.
void RegisterComprehendLanguages()
{
    CombatServices::ComprehendLanguagesChance = [](KorvanmereEntity& entity) -> std::optional<int32_t> {
        EntityEffectManager* manager = EntityEffectManager::Of(entity);
        const ComprehendLanguages* effect = manager ? manager->FindIncumbentEffect<ComprehendLanguages>() : nullptr;
        // The empty optional keeps "no such effect" apart from a live effect whose chance is 0.
        if (!effect)
            return std::nullopt;
        return effect->ChanceValue();
    };
}

} // namespace

void MagicRegistration::RegisterUtilityEffects()
{
    RegisterSoulTraps();
    RegisterComprehendLanguages();
}

} // namespace km
