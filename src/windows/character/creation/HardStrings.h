/*
 * Holds text keys as compile-time C strings and gathers them in one array, so that code can name a
 * key by a constant or walk the whole set. The first two groups are the main choices, the later
 * groups the second choices. The array comes last because it is built from the constants above it.
 * Its size is written out, so a new key needs both an entry there and a higher count: an entry too
 * many does not compile, while a count too high leaves null pointers at the end.
 */
#pragma once

#include <array>

namespace km {

// The text keys of the special advantages and disadvantages and of their
// second choices. Each value is its own name, a key of the Internal text
// collection.
namespace HardStrings {

// Advantages
inline constexpr const char* acuteHearing = "acuteHearing";
// Being inline, a constant is one object however many source files include the header; being
// constexpr, it can be used to build allKeys at compile time.
inline constexpr const char* adrenalineRush = "adrenalineRush";
// The keys are plain character pointers, so == between two of them compares addresses. Compare
// through std::string or strcmp when the text matters.
inline constexpr const char* athleticism = "athleticism";
inline constexpr const char* bonusToHit = "bonusToHit";
inline constexpr const char* expertiseIn = "expertiseIn";
inline constexpr const char* immunity = "immunity";
inline constexpr const char* increasedMagery = "increasedMagery";
inline constexpr const char* rapidHealing = "rapidHealing";
inline constexpr const char* regenerateHealth = "regenerateHealth";
inline constexpr const char* resistance = "resistance";
inline constexpr const char* spellAbsorption = "spellAbsorption";

// Disadvantages
inline constexpr const char* criticalWeakness = "criticalWeakness";
// Its second choices, fromHolyPlaces and fromSunlight, have a group of their own further down.
inline constexpr const char* damage = "damage";
inline constexpr const char* darknessPoweredMagery = "darknessPoweredMagery";
// The value is looked up as text, so the exact spelling counts: Type and Material are singular,
// ShieldTypes is plural.
inline constexpr const char* forbiddenArmorType = "forbiddenArmorType";
inline constexpr const char* forbiddenMaterial = "forbiddenMaterial";
inline constexpr const char* forbiddenShieldTypes = "forbiddenShieldTypes";
inline constexpr const char* forbiddenWeaponry = "forbiddenWeaponry";
inline constexpr const char* inabilityToRegen = "inabilityToRegen";
inline constexpr const char* lightPoweredMagery = "lightPoweredMagery";
inline constexpr const char* lowTolerance = "lowTolerance";
inline constexpr const char* phobia = "phobia";

// Enemy kinds
inline constexpr const char* animals = "animals";
// One letter short of voraic among the materials; mixing up the two still compiles but names a
// different text.
inline constexpr const char* vorai = "vorai";
inline constexpr const char* humanoid = "humanoid";
inline constexpr const char* undead = "undead";

// Weapons
inline constexpr const char* axe = "axe";
inline constexpr const char* bluntWeapon = "bluntWeapon";
inline constexpr const char* handToHand = "handToHand";
inline constexpr const char* longBlade = "longBlade";
inline constexpr const char* missileWeapon = "missileWeapon";
inline constexpr const char* shortBlade = "shortBlade";

// Effect kinds
inline constexpr const char* toDisease = "toDisease";
inline constexpr const char* toFire = "toFire";
inline constexpr const char* toFrost = "toFrost";
inline constexpr const char* toMagic = "toMagic";
inline constexpr const char* toParalysis = "toParalysis";
inline constexpr const char* toPoison = "toPoison";
inline constexpr const char* toShock = "toShock";

// Increased magery
inline constexpr const char* intInSpellPoints15 = "intInSpellPoints15";
inline constexpr const char* intInSpellPoints175 = "intInSpellPoints175";
inline constexpr const char* intInSpellPoints2 = "intInSpellPoints2";
inline constexpr const char* intInSpellPoints3 = "intInSpellPoints3";
// This key is also the beginning of the four above it, so a match by prefix would take all five
// for the same one; compare the whole text.
inline constexpr const char* intInSpellPoints = "intInSpellPoints";

// Environments
inline constexpr const char* general = "general";
inline constexpr const char* inDarkness = "inDarkness";
inline constexpr const char* inLight = "inLight";
inline constexpr const char* whileImmersed = "whileImmersed";

// Damage
inline constexpr const char* fromHolyPlaces = "fromHolyPlaces";
inline constexpr const char* fromSunlight = "fromSunlight";

// Darkness-powered magery
inline constexpr const char* lowerMagicAbilityDaylight = "lowerMagicAbilityDaylight";
// Differs from its counterpart in the next group by the last word alone, so a swap of the two goes
// unnoticed by the compiler.
inline constexpr const char* unableToUseMagicInDaylight = "unableToUseMagicInDaylight";

// Light-powered magery
inline constexpr const char* lowerMagicAbilityDarkness = "lowerMagicAbilityDarkness";
inline constexpr const char* unableToUseMagicInDarkness = "unableToUseMagicInDarkness";

// Armour
inline constexpr const char* chain = "chain";
inline constexpr const char* leather = "leather";
inline constexpr const char* plate = "plate";

// Materials
inline constexpr const char* adamantium = "adamantium";
inline constexpr const char* voraic = "voraic";
inline constexpr const char* dwarven = "dwarven";
inline constexpr const char* ebony = "ebony";
inline constexpr const char* elven = "elven";
inline constexpr const char* iron = "iron";
inline constexpr const char* mithril = "mithril";
inline constexpr const char* orcish = "orcish";
inline constexpr const char* silver = "silver";
inline constexpr const char* steel = "steel";

// Shields
inline constexpr const char* buckler = "buckler";
inline constexpr const char* kiteShield = "kiteShield";
inline constexpr const char* roundShield = "roundShield";
// The groups add up to the size of the array: 11 advantages, 11 disadvantages, 4 enemy kinds, 6
// weapons, 7 effect kinds, 5 for increased magery, 4 environments, 2 for damage, 2 and 2 for the
// powered mageries, 3 armours, 10 materials and 4 shields make 71.
inline constexpr const char* towerShield = "towerShield";

// Every key above, once.
inline constexpr std::array<const char*, 71> allKeys = {
    acuteHearing, adrenalineRush, athleticism, bonusToHit, expertiseIn, immunity, increasedMagery,
    rapidHealing, regenerateHealth, resistance, spellAbsorption, criticalWeakness, damage,
    darknessPoweredMagery, forbiddenArmorType, forbiddenMaterial, forbiddenShieldTypes, forbiddenWeaponry,
    inabilityToRegen, lightPoweredMagery, lowTolerance, phobia, animals, vorai, humanoid, undead, axe,
    bluntWeapon, handToHand, longBlade, missileWeapon, shortBlade, toDisease, toFire, toFrost, toMagic,
    toParalysis, toPoison, toShock, intInSpellPoints15, intInSpellPoints175, intInSpellPoints2,
    intInSpellPoints3, intInSpellPoints, general, inDarkness, inLight, whileImmersed, fromHolyPlaces,
    fromSunlight, lowerMagicAbilityDaylight, unableToUseMagicInDaylight, lowerMagicAbilityDarkness,
    unableToUseMagicInDarkness, chain, leather, plate, adamantium, voraic, dwarven, ebony, elven, iron,
    mithril, orcish, silver, steel, buckler, kiteShield, roundShield, towerShield,
};

} // namespace HardStrings

} // namespace km
