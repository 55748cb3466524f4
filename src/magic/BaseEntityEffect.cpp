/*
 * Holds the common behaviour of magic effects: their settings, remaining rounds, chance and
 * magnitude rolls, and the modifiers they place on attributes, skills and resistances. Start binds
 * an effect to its manager and caster, and the level-based formulas then read that caster through
 * CasterLevel and Step. The entity an effect acts on is found through its manager by a shared
 * static hook. Modifiers live in fixed arrays indexed by the career enums, where a negative entry
 * is damage that the heal and cure methods bring back towards zero.
 */
#include "magic/BaseEntityEffect.h"

#include "core/game/GameServices.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "magic/LiveEffectBundle.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "text/TextCollections.h"
#include "text/TextManager.h"
#include "utility/Dice100.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

// Shared by all effects. While it is empty, GetPeeredEntityBehaviour gives null and effects act as
// if they had no target.
std::function<KorvanmereEntityBehaviour*(EntityEffectManager&)> BaseEntityEffect::PeeredEntityBehaviourOf;

namespace {

// Indexed by the numeric value of KMCareer::Stats, so the order here must follow that enum.
const char* const statNames[BaseEntityEffect::statCount] = {"Strength", "Intelligence", "Willpower", "Agility",
                                                            "Endurance", "Personality",  "Speed",     "Luck"};

std::string Internal(const std::string& key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

// A uniform integer between two bounds, both included.
int32_t Between(int32_t low, int32_t high)
{
    // Random::Range leaves out its upper bound for integers, hence the added one. Reversed bounds
    // give the low one instead of an invalid range.
    return high < low ? low : Random::Range(low, high + 1);
}

// The one place where the modifier setters turn an enum into an array entry. A negative index
// gives null, which callers treat as nothing to change; an index past the end throws from at().
template <size_t N, typename Index>
int32_t* Slot(std::array<int32_t, N>& mods, Index index)
{
    const int32_t i = static_cast<int32_t>(index);
    return i < 0 ? nullptr : &mods.at(static_cast<size_t>(i));
}

} // namespace

// --- the macro data source ---

#define KM_EFFECT_SETTING_MACRO(Field)                                                                                 \
    std::optional<std::string> BaseEntityEffect::EntityEffectMacroDataSource::Field()                                  \
    {                                                                                                                  \
        return std::to_string(parent.Settings().Field);                                                                \
    }
// Each line defines one macro method that gives the setting of the same name as text, read from
// the parent effect at the time of the call.
KM_EFFECT_SETTING_MACRO(DurationBase)
KM_EFFECT_SETTING_MACRO(DurationPlus)
KM_EFFECT_SETTING_MACRO(DurationPerLevel)
KM_EFFECT_SETTING_MACRO(ChanceBase)
KM_EFFECT_SETTING_MACRO(ChancePlus)
KM_EFFECT_SETTING_MACRO(ChancePerLevel)
KM_EFFECT_SETTING_MACRO(MagnitudeBaseMin)
KM_EFFECT_SETTING_MACRO(MagnitudeBaseMax)
KM_EFFECT_SETTING_MACRO(MagnitudePlusMin)
KM_EFFECT_SETTING_MACRO(MagnitudePlusMax)
KM_EFFECT_SETTING_MACRO(MagnitudePerLevel)
#undef KM_EFFECT_SETTING_MACRO

// --- construction ---

BaseEntityEffect::BaseEntityEffect()
{
    // Starting values for every effect; SetProperties can replace them when Initialise runs.
    properties.ShowSpellIcon = true;
    properties.ChanceFunction = ChanceFunction::OnCast;
    properties.AllowedTargets = TargetTypes::CasterOnly;
    properties.AllowedElements = ElementTypes::Magic;
    properties.AllowedCraftingStations = MagicCraftingStations::None;
    properties.MagicSkill = KMCareer::MagicSkills::None;
    properties.ClassicKey = 0;
    settings = DefaultEffectSettings();
}

BaseEntityEffect::~BaseEntityEffect() = default;

// Must be called after construction, because a call made inside the base constructor would not
// reach a derived class's override.
void BaseEntityEffect::Initialise()
{
    SetProperties();
    SetPotionProperties();
}

std::optional<ElementTypes> BaseEntityEffect::ParentBundleElement() const
{
    if (!parentBundle)
        return std::nullopt;
    return parentBundle->elementType;
}

std::string BaseEntityEffect::DisplayName() const
{
    const std::string group = GroupName();
    const std::string subGroup = SubGroupName();
    // Without a group the name is the localized noName text, even if there is a subgroup.
    if (group.empty())
        return Internal("noName");
    if (!subGroup.empty())
        return fmt::format("{0} {1}", group, subGroup);
    return group;
}

void BaseEntityEffect::SetCurrentVariant(int32_t value)
{
    // With three variants a value of 7 becomes 2. The inner max keeps the upper limit at zero when
    // there are no variants, since std::clamp needs its limits in order.
    currentVariant = std::clamp(value, 0, std::max(variantCount - 1, 0));
}

// --- lifecycle ---

int32_t BaseEntityEffect::CasterLevel() const
{
    KorvanmereEntity* casterEntity = caster ? caster->Entity().get() : nullptr;
    // No caster, or a caster without an entity, counts as level 1.
    if (!casterEntity)
        return 1;
    std::function<int32_t(KorvanmereEntity*, IEntityEffect&)> formula;
    // A registered override replaces the plain entity level. The const_cast is there because the
    // override takes the effect by non-const reference.
    if (FormulaHelper::TryGetOverride(FormulaHelper::Catalogue::CalculateCasterLevel, formula))
        return formula(casterEntity, const_cast<BaseEntityEffect&>(*this));
    return casterEntity->Level();
}

// Whole steps of levels, rounded down: level 7 at one step per 3 levels gives 2, and level 2 gives
// 0. A perLevel of zero gives no steps and avoids a division by zero.
int32_t BaseEntityEffect::Step(int32_t perLevel) const { return perLevel == 0 ? 0 : CasterLevel() / perLevel; }

void BaseEntityEffect::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    // Manager and caster are set first, because both the duration and the chance below depend on
    // the caster's level.
    manager = newManager;
    caster = newCaster;
    // Duration counts at least one step. With base 5, plus 2 and 3 levels per step, a level 7
    // caster gets 5 + 2 x 2 = 9 rounds and a level 1 caster 5 + 2 x 1 = 7.
    roundsRemaining = Properties().SupportDuration
                          ? settings.DurationBase + settings.DurationPlus * std::max(1, Step(settings.DurationPerLevel))
                          : 0;
    chanceSuccess = RollChance();
}

bool BaseEntityEffect::RollChance()
{
    // An effect without chance support makes no roll and reports false, so chanceSuccess means
    // something only where SupportChance is set.
    return Properties().SupportChance && Dice100::SuccessRoll(ChanceValue());
}

int32_t BaseEntityEffect::ChanceValue() const
{
    // Unlike duration there is no minimum step: base 10, plus 5 and 3 levels per step stay at 10
    // for a level 2 caster. The result is not limited to 100.
    return settings.ChanceBase + settings.ChancePlus * Step(settings.ChancePerLevel);
}

int32_t BaseEntityEffect::RemoveRound()
{
    // Gives the rounds left after this one and stops at zero, so an effect with no duration never
    // goes negative.
    if (roundsRemaining < 1)
        return 0;
    return --roundsRemaining;
}

int32_t BaseEntityEffect::GetMagnitude(KorvanmereEntityBehaviour* magnitudeCaster)
{
    if (!magnitudeCaster)
        Log::Warning(fmt::format("GetMagnitude() for {0} has no caster. Using caster level 1 for magnitude.", Key()));
    if (!manager)
        Log::Warning(fmt::format("GetMagnitude() for {0} has no parent manager.", Key()));
    // Step reads its level from the caster field, so the given caster is swapped in for the roll
    // and the old one put back before the target's adjustment sees this effect.
    KorvanmereEntityBehaviour* const saved = caster;
    caster = magnitudeCaster;
    int32_t magnitude = 0;
    // The plus part is rolled once and then multiplied by the steps. With base 3 to 8, plus 1 to 2
    // and two steps, the result lies between 5 and 12.
    if (Properties().SupportMagnitude)
        magnitude = Between(settings.MagnitudeBaseMin, settings.MagnitudeBaseMax) +
                    Between(settings.MagnitudePlusMin, settings.MagnitudePlusMax) * Step(settings.MagnitudePerLevel);
    caster = saved;
    // A bundle aimed only at its caster keeps the full roll: neither the target's adjustment nor
    // the save message applies.
    if (parentBundle && parentBundle->targetType == TargetTypes::CasterOnly)
        return magnitude;
    // Stays at the rolled value when no target entity can be found.
    int32_t result = magnitude;
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (target && target->Entity())
        result = FormulaHelper::ModifyEffectAmount(this, *target->Entity(), magnitude);
    // The message appears only when the adjustment took a positive magnitude down to zero; a
    // partial reduction or a roll of zero stays silent.
    if (magnitude > 0 && result == 0 && GameServices::AddHUDText)
        GameServices::AddHUDText(Internal("saveVersusSpellMade"));
    return result;
}

void BaseEntityEffect::PlayerAggro()
{
    // Only the player's effects provoke their target here; effects cast by other entities do not.
    if (!caster || caster->EntityType != EntityTypes::Player)
        return;
    if (KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager))
        target->HandleAttackFromSource(caster);
}

KorvanmereEntityBehaviour* BaseEntityEffect::GetPeeredEntityBehaviour(EntityEffectManager* effectManager) const
{
    if (!effectManager || !PeeredEntityBehaviourOf)
        return nullptr;
    return PeeredEntityBehaviourOf(*effectManager);
}

void BaseEntityEffect::AssignPotionRecipes(std::vector<PotionRecipe> recipes)
{
    // An empty list leaves the recipes assigned earlier in place; it does not clear them.
    if (!recipes.empty())
        potionProperties.Recipes = std::move(recipes);
}

// --- enchantments ---

std::optional<EnchantmentSettings> BaseEntityEffect::GetEnchantmentSettings(const km::EnchantmentParam& param)
{
    const std::vector<EnchantmentSettings> all = GetEnchantmentSettings();
    // A custom parameter decides the match when the request has one; otherwise only the classic
    // parameter is compared. The first match wins and is returned as a copy, since the list is
    // local to this call.
    for (const EnchantmentSettings& candidate : all)
        if (param.CustomParam.empty() ? candidate.ClassicParam == param.ClassicParam
                                      : candidate.CustomParam == param.CustomParam)
            return candidate;
    return std::nullopt;
}

bool BaseEntityEffect::HasItemMakerFlags(ItemMakerFlags flags) const
{
    return HasAllFlags(Properties().ItemMakerFlags, flags);
}

bool BaseEntityEffect::HasEnchantmentPayloadFlags(EnchantmentPayloadFlags flags) const
{
    return HasAllFlags(Properties().EnchantmentPayloadFlags, flags);
}

std::optional<PayloadCallbackResults> BaseEntityEffect::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags, const std::optional<km::EnchantmentParam>&, KorvanmereEntityBehaviour*,
    KorvanmereEntityBehaviour*, KorvanmereCoreItem*, int32_t)
{
    // The base effect has no enchantment payload, so it answers with no result whatever the event.
    return std::nullopt;
}

std::optional<ForcedEnchantmentSet> BaseEntityEffect::GetForcedEnchantments(const std::optional<km::EnchantmentParam>&)
{
    return std::nullopt;
}

bool BaseEntityEffect::IsEnchantmentExclusiveTo(std::span<const EnchantmentSettings>,
                                                const std::optional<km::EnchantmentParam>&)
{
    return false;
}

// --- modifiers and healing ---

int32_t BaseEntityEffect::GetAttributeMod(KMCareer::Stats stat) const
{
    // None has no entry in the array, so it is answered before the enum is used as an index.
    return stat == KMCareer::Stats::None ? 0 : statMods.at(static_cast<size_t>(stat));
}

int32_t BaseEntityEffect::GetAttributeMaximumMod(KMCareer::Stats stat) const
{
    return stat == KMCareer::Stats::None ? 0 : statMaxMods.at(static_cast<size_t>(stat));
}

int32_t BaseEntityEffect::GetSkillMod(KMCareer::Skills skill) const
{
    return skill == KMCareer::Skills::None ? 0 : skillMods.at(static_cast<size_t>(skill));
}

bool BaseEntityEffect::AllAttributesHealed() const
{
    // Only negative entries count as damage, so a positive modifier does not keep an effect from
    // being healed.
    return std::none_of(statMods.begin(), statMods.end(), [](int32_t mod) { return mod < 0; });
}

bool BaseEntityEffect::AllSkillsHealed() const
{
    return std::none_of(skillMods.begin(), skillMods.end(), [](int32_t mod) { return mod < 0; });
}

void BaseEntityEffect::SetStatMod(KMCareer::Stats stat, int32_t value)
{
    // Replaces the old modifier, while ChangeStatMod adds to it. A stat without a slot is ignored.
    if (int32_t* slot = Slot(statMods, stat))
        *slot = value;
}

void BaseEntityEffect::SetStatMaxMod(KMCareer::Stats stat, int32_t value)
{
    if (int32_t* slot = Slot(statMaxMods, stat))
        *slot = value;
}

void BaseEntityEffect::SetSkillMod(KMCareer::Skills skill, int32_t value)
{
    if (int32_t* slot = Slot(skillMods, skill))
        *slot = value;
}

void BaseEntityEffect::SetResistanceMod(KMCareer::Elements resistance, int32_t amount)
{
    if (int32_t* slot = Slot(resistanceMods, resistance))
        *slot = amount;
}

void BaseEntityEffect::ChangeStatMod(KMCareer::Stats stat, int32_t amount)
{
    // Amounts add up over repeated calls with no limit here: -3 followed by -4 leaves -7.
    if (int32_t* slot = Slot(statMods, stat))
        *slot += amount;
}

void BaseEntityEffect::ChangeStatMaxMod(KMCareer::Stats stat, int32_t amount)
{
    if (int32_t* slot = Slot(statMaxMods, stat))
        *slot += amount;
}

void BaseEntityEffect::ChangeSkillMod(KMCareer::Skills skill, int32_t amount)
{
    if (int32_t* slot = Slot(skillMods, skill))
        *slot += amount;
}

void BaseEntityEffect::ChanceResistanceMod(KMCareer::Elements resistance, int32_t amount)
{
    if (int32_t* slot = Slot(resistanceMods, resistance))
        *slot += amount;
}

void BaseEntityEffect::HealAttributeDamage(KMCareer::Stats stat, int32_t amount)
{
    // A negative amount would deepen the damage, so it is logged and dropped.
    if (amount < 0)
    {
        Log::Warning("EntityEffect.HealAttributeDamage() received a negative value for amount - ignoring.");
        return;
    }
    // The sum is capped at zero, so healing cannot turn into a bonus: damage of -10 healed by 4
    // becomes -6, and healed by 15 becomes 0.
    int32_t* slot = Slot(statMods, stat);
    if (!slot)
        return;
    *slot = std::min(0, *slot + amount);
    // The target is looked up only for the log line; without one the name is blank and the healing
    // still counts.
    const KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    Log::Message(fmt::format("Healed {0}'s {1} by {2} points", target ? target->sceneObject().name() : std::string(),
                             statNames[static_cast<size_t>(stat)], amount));
}

void BaseEntityEffect::CureAttributeDamage()
{
    // Heals each damaged attribute by exactly its own damage, so -7 is healed by 7 and ends at
    // zero. Undamaged and raised attributes are skipped.
    for (int32_t i = 0; i < statCount; ++i)
        if (statMods[static_cast<size_t>(i)] < 0)
            HealAttributeDamage(static_cast<KMCareer::Stats>(i), -statMods[static_cast<size_t>(i)]);
}

void BaseEntityEffect::HealSkillDamage(KMCareer::Skills skill, int32_t amount)
{
    if (amount < 0)
    {
        Log::Warning("EntityEffect.HealSkillDamage() received a negative value for amount - ignoring.");
        return;
    }
    // Works like HealAttributeDamage with the same cap at zero, but the log shows the skill's
    // number rather than a name.
    int32_t* slot = Slot(skillMods, skill);
    if (!slot)
        return;
    *slot = std::min(0, *slot + amount);
    const KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    Log::Message(fmt::format("Healed {0}'s {1} by {2} points", target ? target->sceneObject().name() : std::string(),
                             static_cast<int32_t>(skill), amount));
}

void BaseEntityEffect::CureSkillDamage()
{
    // Goes through HealSkillDamage, so each restored skill leaves its own log line.
    for (int32_t i = 0; i < skillCount; ++i)
        if (skillMods[static_cast<size_t>(i)] < 0)
            HealSkillDamage(static_cast<KMCareer::Skills>(i), -skillMods[static_cast<size_t>(i)]);
}

MacroDataSource& BaseEntityEffect::GetMacroDataSource()
{
    // Built on first use and then reused. The effect owns it, so the returned reference must not
    // outlive the effect.
    if (!dataSource)
        dataSource = std::make_unique<EntityEffectMacroDataSource>(*this);
    return *dataSource;
}

// --- statics ---

EffectSettings BaseEntityEffect::SetEffectDuration(EffectSettings settings, int32_t durationBase,
                                                   int32_t durationPlus, int32_t durationPerLevel)
{
    // The settings arrive by value, so the caller's copy is untouched. The chance and magnitude
    // fields pass through, which lets the three setters be chained on one result.
    settings.DurationBase = durationBase;
    settings.DurationPlus = durationPlus;
    settings.DurationPerLevel = durationPerLevel;
    return settings;
}

EffectSettings BaseEntityEffect::SetEffectChance(EffectSettings settings, int32_t chanceBase, int32_t chancePlus,
                                                 int32_t chancePerLevel)
{
    settings.ChanceBase = chanceBase;
    settings.ChancePlus = chancePlus;
    settings.ChancePerLevel = chancePerLevel;
    return settings;
}

EffectSettings BaseEntityEffect::SetEffectMagnitude(EffectSettings settings, int32_t magnitudeBaseMin,
                                                    int32_t magnitudeBaseMax, int32_t magnitudePlusMin,
                                                    int32_t magnitudePlusMax, int32_t magnitudePerLevel)
{
    settings.MagnitudeBaseMin = magnitudeBaseMin;
    settings.MagnitudeBaseMax = magnitudeBaseMax;
    settings.MagnitudePlusMin = magnitudePlusMin;
    settings.MagnitudePlusMax = magnitudePlusMax;
    settings.MagnitudePerLevel = magnitudePerLevel;
    return settings;
}

int32_t BaseEntityEffect::MakeClassicKey(uint8_t groupIndex, uint8_t subgroupIndex, ClassicEffectFamily family)
{
    // Family sits above bit 16, group in bits 8 to 15 and subgroup in the low byte. Family value
    // 1, group 4 and subgroup 2 give 65536 + 1024 + 2 = 66562.
    return static_cast<int32_t>(family) << 16 | groupIndex << 8 | subgroupIndex;
}

void BaseEntityEffect::ReverseClasicKey(int32_t key, uint8_t& groupIndex, uint8_t& subgroupIndex,
                                        ClassicEffectFamily& family)
{
    // Undoes MakeClassicKey. For 66562 the shift by 16 gives family value 1, the shift by 8 gives
    // 260, which the byte cast cuts to group 4, and the low byte is subgroup 2.
    family = static_cast<ClassicEffectFamily>(key >> 16);
    groupIndex = static_cast<uint8_t>(key >> 8);
    subgroupIndex = static_cast<uint8_t>(key);
}

EffectCosts BaseEntityEffect::MakeEffectCosts(float costA, float costB, float offsetGold)
{
    EffectCosts costs;
    costs.CostA = costA;
    costs.CostB = costB;
    costs.OffsetGold = offsetGold;
    // Factor has no parameter, so a caller that needs another value sets it on the returned costs.
    costs.Factor = 0.0f;
    return costs;
}

} // namespace km
