#pragma once

#include "player/weapons/WeaponStates.h"
#include "rules/records/Diseases.h"
#include "rules/records/Poisons.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace km {

class FPSWeapon;
class HookLedger;
class IEntityEffect;
class KorvanmereEntity;
class KorvanmereEntityBehaviour;

// What the combat, affliction and spell-cost formulas ask of the libraries
// above the rules: magic (the effect managers of entities, the effect
// templates and their costs, the Ring of Nisreth's power) and the player's
// first-person weapon. Each registers its part at start-up. With nothing
// registered: no entity holds a live paralysis or comprehend-languages
// effect, no spell is readied, no disease, poison, lycanthropy or vampirism
// takes hold, nobody has vampirism, no effect template is known (a spell of
// unknown effects costs the minimum), the ring does nothing, and there is
// no on-screen weapon (no swing modifiers).
struct CombatServices
{
    // --- magic ---
    // The entity's effect manager holds a live paralysis effect.
    static std::function<bool(KorvanmereEntity& entity)> HasIncumbentParalyze;
    // The chance value of the entity's live comprehend-languages effect;
    // none without one.
    static std::function<std::optional<int32_t>(KorvanmereEntity& entity)> ComprehendLanguagesChance;
    // Reads the classic spell of the id from the effect broker, makes it a
    // spell bundle cast by the caster's behaviour and readies it with no
    // spell-point cost.
    static std::function<void(KorvanmereEntity& caster, int32_t classicSpellId)> ReadyClassicSpell;
    // The target's effect manager creates the disease's or the poison's
    // bundle and assigns it, bypassing saving throws.
    static std::function<void(KorvanmereEntity& target, Diseases disease)> AssignDisease;
    static std::function<void(KorvanmereEntity& target, Poisons poison)> AssignPoison;
    // The target's effect manager creates the lycanthropy (1 werewolf, 2
    // wereboar) or vampirism disease and assigns it as a special infection.
    static std::function<void(KorvanmereEntity& target, int32_t lycanthropyType)> AssignLycanthropy;
    static std::function<void(KorvanmereEntity& target)> AssignVampirism;
    // The entity's effect manager holds vampirism.
    static std::function<bool(KorvanmereEntity& entity)> HasVampirism;
    // The effect template registered under a key; nullptr for none.
    static std::function<IEntityEffect*(const std::string& key)> GetEffectTemplate;
    // The Ring of Nisreth effect's payload against the attacker, with the
    // damage its wearer took.
    static std::function<void(KorvanmereEntityBehaviour* attacker, int32_t damage)> RingOfNisrethPayload;

    // --- the player's weapon (player) ---
    // The first-person weapon; nullptr without one.
    static std::function<FPSWeapon*()> ScreenWeapon;
    // The weapon's current swing.
    static std::function<WeaponStates(const FPSWeapon& weapon)> WeaponStateOf;

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
