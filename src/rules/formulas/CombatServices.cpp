/*
 * Stores the static hooks and runs one listing and one clearing function over the same set. Each
 * hook starts as an empty std::function, and calling an empty one throws std::bad_function_call,
 * so a caller must test it first. A new hook needs a definition, a ListHooks line and a Reset line
 * here; the compiler does not notice when either of the last two is left out.
 */
#include "rules/formulas/CombatServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<bool(KorvanmereEntity&)> CombatServices::HasIncumbentParalyze;
std::function<std::optional<int32_t>(KorvanmereEntity&)> CombatServices::ComprehendLanguagesChance;
std::function<void(KorvanmereEntity&, int32_t)> CombatServices::ReadyClassicSpell;
std::function<void(KorvanmereEntity&, Diseases)> CombatServices::AssignDisease;
std::function<void(KorvanmereEntity&, Poisons)> CombatServices::AssignPoison;
std::function<void(KorvanmereEntity&, int32_t)> CombatServices::AssignLycanthropy;
std::function<void(KorvanmereEntity&)> CombatServices::AssignVampirism;
std::function<bool(KorvanmereEntity&)> CombatServices::HasVampirism;
std::function<IEntityEffect*(const std::string&)> CombatServices::GetEffectTemplate;
std::function<void(KorvanmereEntityBehaviour*, int32_t)> CombatServices::RingOfNisrethPayload;
std::function<FPSWeapon*()> CombatServices::ScreenWeapon;
std::function<WeaponStates(const FPSWeapon&)> CombatServices::WeaponStateOf;

// Each name is a plain string beside its member, so renaming a hook means changing both by hand.
void CombatServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("HasIncumbentParalyze", HasIncumbentParalyze);
    ledger.Add("ComprehendLanguagesChance", ComprehendLanguagesChance);
    ledger.Add("ReadyClassicSpell", ReadyClassicSpell);
    ledger.Add("AssignDisease", AssignDisease);
    ledger.Add("AssignPoison", AssignPoison);
    ledger.Add("AssignLycanthropy", AssignLycanthropy);
    ledger.Add("AssignVampirism", AssignVampirism);
    ledger.Add("HasVampirism", HasVampirism);
    ledger.Add("GetEffectTemplate", GetEffectTemplate);
    ledger.Add("RingOfNisrethPayload", RingOfNisrethPayload);
    ledger.Add("ScreenWeapon", ScreenWeapon);
    ledger.Add("WeaponStateOf", WeaponStateOf);
}

// Assigning an empty function destroys the stored callable with whatever it captured, so this must
// not run from inside a hook.
void CombatServices::Reset()
{
    HasIncumbentParalyze = {};
    ComprehendLanguagesChance = {};
    ReadyClassicSpell = {};
    AssignDisease = {};
    AssignPoison = {};
    AssignLycanthropy = {};
    AssignVampirism = {};
    HasVampirism = {};
    GetEffectTemplate = {};
    RingOfNisrethPayload = {};
    ScreenWeapon = {};
    WeaponStateOf = {};
}

} // namespace km
