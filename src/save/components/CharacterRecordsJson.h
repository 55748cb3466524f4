#pragma once

#include "classic_data/character/RegionDataRecord.h"
#include "classic_data/character/VampireClans.h"
#include "classic_data/tables/KMCareer.h"
#include "classic_data/tables/WeaponMaterialTypes.h"
#include "engine/json/JsonRecord.h"
#include "rules/entity/KorvanmereResistances.h"
#include "rules/entity/KorvanmereSkills.h"
#include "rules/entity/KorvanmereStats.h"
#include "rules/player/PersistentGlobalVars.h"
#include "rules/races/RaceTemplate.h"
#include "rules/records/RecordsJson.h"

#include <span>

namespace km {

// The JSON form of the rules records that the player's save record nests:
// each record's permanent fields under their own names, in declaration
// order, without a "$version" (the race template, the career, the eight
// attributes, the 35 skills by skill name, the five resistances, a region
// record, a quest global variable). The live modifiers are not written: the
// effects rebuild them. Plain enumerations are written by name, the
// career's flag sets as their numbers. The spellbook's bundles are the
// rules' own records (rules/records/RecordsJson.h).

std::span<const JsonEnumName<KMCareer::Skills>> JsonEnumNames(KMCareer::Skills);
std::span<const JsonEnumName<KMCareer::Tolerance>> JsonEnumNames(KMCareer::Tolerance);
std::span<const JsonEnumName<KMCareer::Proficiency>> JsonEnumNames(KMCareer::Proficiency);
std::span<const JsonEnumName<KMCareer::AttackModifier>> JsonEnumNames(KMCareer::AttackModifier);
std::span<const JsonEnumName<KMCareer::DarknessMageryFlags>> JsonEnumNames(KMCareer::DarknessMageryFlags);
std::span<const JsonEnumName<KMCareer::LightMageryFlags>> JsonEnumNames(KMCareer::LightMageryFlags);
std::span<const JsonEnumName<KMCareer::SpellPointMultipliers>> JsonEnumNames(KMCareer::SpellPointMultipliers);
std::span<const JsonEnumName<KMCareer::MaterialFlags>> JsonEnumNames(KMCareer::MaterialFlags);
std::span<const JsonEnumName<KMCareer::ShieldFlags>> JsonEnumNames(KMCareer::ShieldFlags);
std::span<const JsonEnumName<KMCareer::ArmorFlags>> JsonEnumNames(KMCareer::ArmorFlags);
std::span<const JsonEnumName<KMCareer::ProficiencyFlags>> JsonEnumNames(KMCareer::ProficiencyFlags);
std::span<const JsonEnumName<KMCareer::SpellAbsorptionFlags>> JsonEnumNames(KMCareer::SpellAbsorptionFlags);
std::span<const JsonEnumName<KMCareer::RegenerationFlags>> JsonEnumNames(KMCareer::RegenerationFlags);
std::span<const JsonEnumName<KMCareer::RapidHealingFlags>> JsonEnumNames(KMCareer::RapidHealingFlags);
std::span<const JsonEnumName<KMCareer::EffectFlags>> JsonEnumNames(KMCareer::EffectFlags);
std::span<const JsonEnumName<KMCareer::SpecialAbilityFlags>> JsonEnumNames(KMCareer::SpecialAbilityFlags);
std::span<const JsonEnumName<WeaponMaterialTypes>> JsonEnumNames(WeaponMaterialTypes);
std::span<const JsonEnumName<VampireClans>> JsonEnumNames(VampireClans);

void WriteJson(JsonText::Json& json, const RaceTemplate& record);
void ReadJson(const JsonText::Json& json, RaceTemplate& record);
void WriteJson(JsonText::Json& json, const KMCareer& record);
void ReadJson(const JsonText::Json& json, KMCareer& record);
void WriteJson(JsonText::Json& json, const KorvanmereStats& record);
void ReadJson(const JsonText::Json& json, KorvanmereStats& record);
void WriteJson(JsonText::Json& json, const KorvanmereSkills& record);
void ReadJson(const JsonText::Json& json, KorvanmereSkills& record);
void WriteJson(JsonText::Json& json, const KorvanmereResistances& record);
void ReadJson(const JsonText::Json& json, KorvanmereResistances& record);
// The 29 values and flags, 14 group flags, legal reputation, precipitation
// override, punishments, persecuted temple and price level; an array of
// the wrong length, or a value outside its field, is an error naming it.
void WriteJson(JsonText::Json& json, const RegionDataRecord& record);
void ReadJson(const JsonText::Json& json, RegionDataRecord& record);
void WriteJson(JsonText::Json& json, const GlobalVar& record);
void ReadJson(const JsonText::Json& json, GlobalVar& record);

} // namespace km
