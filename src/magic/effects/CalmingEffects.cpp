/*
 * Turns enemies non-hostile by two spells, one for class enemies and one with a variant for each
 * of four creature groups. Both do their work in MagicRound: they look up the enemy that the
 * manager belongs to, check that it is of the right kind and hand it to MakeNonHostile, which
 * changes its motor. The pacify variants are built once in SetProperties, and currentVariant then
 * picks the properties, group and texts that the other methods answer with.
 */
#include "magic/effects/CalmingEffects.h"

#include "creatures/enemies/EnemyMotor.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectManager.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"

#include <fmt/format.h>

namespace km {

using namespace effectmasks;

namespace {

// The order must match the variant indices given in SetProperties, since one index picks the key,
// the group name and the description records.
constexpr std::array<const char*, PacifyEffect::totalVariants> subGroupTextKeys{"Animal", "Undead", "Humanoid",
                                                                                "Vorai"};

// Null for a missing manager as well as for a target that is not an enemy, as a dynamic cast of
// null gives null, so callers need a single test.
EnemyEntity* TargetEnemy(EntityEffectManager* manager)
{
    return dynamic_cast<EnemyEntity*>(manager ? manager->Entity() : nullptr);
}

// Calms the enemy's motor and logs it with the motor object's name.
void MakeNonHostile(EntityEffectManager& manager, const char* format)
{
    KorvanmereEntityBehaviour* behaviour = manager.EntityBehaviour();
    EnemyMotor* motor = behaviour ? behaviour->sceneObject().GetComponent<EnemyMotor>() : nullptr;
    // Hostility is kept in the motor, so a target without one is left alone and nothing is logged.
    if (!motor)
        return;
    motor->SetIsHostile(false);
    // The format arrives as a parameter, so fmt::runtime is needed to skip the compile-time check.
    // A malformed format would therefore throw here, while the game runs.
    Log::Message(fmt::format(fmt::runtime(format), motor->sceneObject().name()));
}

} // namespace

// --- CharmEffect ---

void CharmEffect::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(34, 255), false, true, false, allButCaster, allElements,
                       MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Thaumaturgy);
    properties.ChanceCosts = MakeEffectCosts(40, 60);
}

void CharmEffect::MagicRound()
{
    BaseEntityEffect::MagicRound();
    EnemyEntity* enemy = TargetEnemy(manager);
    // The test for an enemy must come first, as the ID is read through the pointer. Enemies that
    // are not of a class keep their hostility.
    if (enemy && KorvanmereEntity::IsClassEnemyId(enemy->MobileEnemy().ID))
        MakeNonHostile(*manager, "Enemy {0} is now non-hostile by Charm");
}

// --- PacifyEffect ---

void PacifyEffect::SetProperties()
{
    properties.SupportChance = true;
    properties.ShowSpellIcon = true;
    properties.AllowedTargets = static_cast<TargetTypes>(allButCaster);
    properties.AllowedElements = static_cast<ElementTypes>(magicOnly);
    properties.AllowedCraftingStations = MagicCraftingStations::SpellMaker;
    properties.MagicSkill = KMCareer::MagicSkills::Thaumaturgy;
    variantCount = totalVariants;
    // These calls come last because each copies the shared properties as they stand; a value set
    // after them would not reach the variants.
    SetVariantProperties(KMCareer::EnemyGroups::Animals, 0);
    SetVariantProperties(KMCareer::EnemyGroups::Undead, 1);
    SetVariantProperties(KMCareer::EnemyGroups::Humanoid, 2);
    SetVariantProperties(KMCareer::EnemyGroups::Vorai, 3);
}

void PacifyEffect::SetVariantProperties(KMCareer::EnemyGroups targetGroup, int32_t variantIndex)
{
    VariantProperties& variant = variantProperties[static_cast<size_t>(variantIndex)];
    variant.targetGroup = targetGroup;
    variant.effectProperties = properties;
    variant.effectProperties.Key = fmt::format("Pacify-{0}", subGroupTextKeys[static_cast<size_t>(variantIndex)]);
    // The variant index is the second part of the classic key: Humanoid, at index 2, gets the pair
    // 33 and 2 and the key "Pacify-Humanoid".
    variant.effectProperties.ClassicKey = MakeClassicKey(33, static_cast<uint8_t>(variantIndex));
    switch (targetGroup)
    {
    case KMCareer::EnemyGroups::Vorai: variant.effectProperties.ChanceCosts = MakeEffectCosts(60, 120, 36); break;
    case KMCareer::EnemyGroups::Animals: variant.effectProperties.ChanceCosts = MakeEffectCosts(60, 100, 160); break;
    // Undead and Humanoid share these costs.
    default: variant.effectProperties.ChanceCosts = MakeEffectCosts(80, 140, 60); break;
    }
}

// Answers with the current variant's copy instead of the shared properties, which have no key or
// chance costs of their own.
const EffectProperties& PacifyEffect::Properties() const
{
    return variantProperties[static_cast<size_t>(currentVariant)].effectProperties;
}

KMCareer::EnemyGroups PacifyEffect::TargetGroup() const
{
    return variantProperties[static_cast<size_t>(currentVariant)].targetGroup;
}

std::string PacifyEffect::GroupName() const { return LocalizedText("pacify"); }

std::string PacifyEffect::SubGroupName() const
{
    return LocalizedText(subGroupTextKeys[static_cast<size_t>(currentVariant)]);
}

// The records follow the variant order, so Vorai at index 3 reads 1588 here and 1288 for the
// spellbook.
std::vector<TextFile::Token> PacifyEffect::SpellMakerDescription() const { return RSCTokens(1585 + currentVariant); }

std::vector<TextFile::Token> PacifyEffect::SpellBookDescription() const { return RSCTokens(1285 + currentVariant); }

bool PacifyEffect::IsGroupMatch(KorvanmereEntity& entity)
{
    auto* enemy = dynamic_cast<EnemyEntity*>(&entity);
    // The group is compared with that of the current variant, so a spell for animals does nothing
    // to the undead.
    return enemy && enemy->GetEnemyGroup() == TargetGroup();
}

void PacifyEffect::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntity* entity = manager ? manager->Entity() : nullptr;
    if (entity && IsGroupMatch(*entity))
        MakeNonHostile(*manager, "Enemy {0} is now non-hostile");
}

} // namespace km
