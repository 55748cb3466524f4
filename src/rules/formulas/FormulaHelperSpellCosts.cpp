// The spell and enchantment cost formulas of the formula helper: effect
// costs of spells made of effect entries, the classic casting cost of a
// classic spell record, and the enchantment power of weapons and armour.
#include "rules/formulas/FormulaHelper.h"

#include "classic_data/tables/KorvanmereSpellReader.h"
#include "classic_data/tables/SpellRecordData.h"
#include "core/content/KorvanmereCore.h"
#include "rules/formulas/CombatServices.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "rules/records/EffectEntry.h"

#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace km {

namespace {

using Catalogue = FormulaHelper::Catalogue;
using Skills = KMCareer::Skills;
using Coefficients = std::array<int32_t, 4>;

// The classic cost coefficient sets.
constexpr std::array<Coefficients, 43> kCoefficientSets{{
    {7, 25, 7, 25},   {7, 2, 10, 7},   {5, 2, 10, 7},    {10, 2, 10, 7},  {15, 30, 0, 0},   {2, 25, 0, 0},
    {5, 35, 0, 0},    {5, 7, 0, 0},    {20, 35, 0, 0},   {30, 45, 0, 0},  {4, 25, 2, 25},   {25, 25, 2, 25},
    {7, 25, 10, 30},  {10, 7, 0, 0},   {2, 7, 0, 0},     {5, 5, 15, 25},  {10, 30, 0, 0},   {15, 35, 0, 0},
    {15, 25, 0, 0},   {2, 10, 0, 0},   {5, 25, 7, 30},   {25, 5, 2, 2},   {5, 25, 5, 25},   {7, 35, 7, 35},
    {5, 20, 0, 0},    {5, 5, 0, 0},    {15, 25, 15, 25}, {10, 20, 20, 40}, {10, 5, 20, 35}, {7, 2, 15, 30},
    {5, 2, 10, 15},   {7, 2, 20, 15},  {35, 2, 10, 25},  {5, 2, 20, 30},  {5, 2, 15, 25},   {5, 2, 10, 25},
    {7, 12, 5, 5},    {35, 45, 0, 0},  {15, 17, 10, 17}, {20, 17, 25, 35}, {5, 25, 0, 0},   {15, 17, 10, 17},
    {15, 15, 5, 5},
}};

// Width of each `sets` row. Aggregate initialisation fills the sub-types a row leaves out with 0,
// and CalculateCastingCost tests the sub-type against this bound before it indexes.
constexpr int32_t kSubTypes = 12;

// One classic effect type: the coefficient set of each sub-type, the kind
// of settings that prices it and the school whose skill counts.
struct ClassicEffect
{
    // Indices into kCoefficientSets, not coefficients themselves.
    std::array<uint8_t, kSubTypes> sets;
    // Selects the case in getCostFromSettings, which decides how the four coefficients pair up
    // with duration, chance and magnitude.
    int32_t settingsKind;
    Skills school;
};

constexpr Skills Alt = Skills::Alteration;
constexpr Skills Res = Skills::Restoration;
constexpr Skills Des = Skills::Destruction;
constexpr Skills Mys = Skills::Mysticism;
constexpr Skills Tha = Skills::Thaumaturgy;
constexpr Skills Ill = Skills::Illusion;

// By classic effect type 0 to 50; sub-types not listed use set 0.
constexpr std::array<ClassicEffect, 51> kClassicEffects{{
    {{0}, 1, Alt},
    {{1, 2, 3}, 2, Des},
    {{4}, 3, Mys},
    {{5, 5, 6}, 4, Res},
    {{7, 7, 7}, 5, Des},
    {{8}, 4, Des},
    {{9, 8, 9}, 4, Mys},
    {{10, 10, 10, 10, 10, 10, 10, 10}, 2, Des},
    {{11, 11, 11, 11, 11}, 1, Alt},
    {{12, 12, 12, 12, 12, 12, 12, 12}, 6, Res},
    {{13, 13, 13, 13, 13, 13, 13, 13, 7, 14}, 5, Res},
    {{15, 15, 15, 15, 15, 15, 15, 15, 15, 15}, 6, Des},
    {{38}, 1, Mys},
    {{16, 17}, 3, Ill},
    {{18}, 3, Tha},
    {{19}, 3, Ill},
    {{20}, 1, Mys},
    {{40}, 4, Mys},
    {{21}, 2, Res},
    {{22}, 1, Mys},
    {{23}, 1, Res},
    {{23}, 1, Tha},
    {{22}, 1, Tha},
    {{24, 16}, 3, Ill},
    {{24, 16}, 3, Ill},
    {{20}, 3, Alt},
    {{2}, 3, Res},
    {{2}, 3, Alt},
    {{25}, 3, Alt},
    {{26, 26, 26, 26, 26, 26, 26}, 1, Ill},
    {{2}, 3, Alt},
    {{2}, 3, Tha},
    {{27}, 1, Alt},
    {{26, 28, 28, 29}, 1, Tha},
    {{30}, 1, Tha},
    {{31}, 2, Alt},
    {{39}, 2, Mys},
    {{32}, 1, Mys},
    {{32}, 1, Alt},
    {{33, 33, 34}, 1, Tha},
    {{35}, 1, Tha},
    {{36}, 1, Tha},
    {{7}, 3, Ill},
    {{37}, 4, Mys},
    {{41}, 1, Mys},
    {{42}, 2, Alt},
    {{42}, 2, Alt},
    {{42}, 2, Tha},
    {{42}, 2, Tha},
    {{42}, 2, Tha},
    {{42}, 2, Tha},
}};

// By the spell's range type 0 to 4.
constexpr std::array<int32_t, 5> kRangeMultipliers{2, 2, 3, 4, 5};

// Metal multipliers of enchantment power, Iron to Voraic.
constexpr std::array<float, 10> kMetalMultipliers{-0.25f, 0.0f, 0.75f, 0.25f, 0.5f, 0.25f, 0.75f, 1.0f, 1.5f, 2.0f};

constexpr int32_t kArmorMetals = 0x200;

// Integer division toward zero; a divisor of 0 gives 0.
int32_t Div(int32_t a, int32_t b)
{
    // The zero test matters because effect records may carry a per-level value of 0, and integer
    // division by 0 is undefined. Div(5, 2) is 2, Div(-5, 2) is -2 and Div(5, 0) is 0.
    return b == 0 ? 0 : a / b;
}

int32_t Avg(int32_t a, int32_t b)
{
    // Halves are cut toward zero, so Avg(1, 4) is 2.
    return (a + b) / 2;
}

int32_t LiveSkill(const KorvanmereEntity* entity, Skills skill)
{
    // No entity and a skill number outside the list both count as skill 0, so pricing still works
    // without a caster, at the factor of 110 in the cost formula.
    if (!entity || skill == Skills::None || static_cast<int32_t>(skill) >= static_cast<int32_t>(Skills::Count))
        return 0;
    return entity->Skills().GetLiveSkillValue(skill);
}

// An index outside the table yields 0, which leaves an item's enchantment points unchanged instead
// of failing.
float MetalMultiplier(int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(kMetalMultipliers.size())
               ? kMetalMultipliers[static_cast<size_t>(index)]
               : 0.0f;
}

// The classic spell table of the current classic data folder, read once per
// folder (none while it cannot be read).
struct SpellTableCache
{
    // Separates "not read yet" from "read, but without result": both have an empty `spells`, and
    // only the first should cause a read.
    bool read = false;
    std::string folder;
    std::optional<std::vector<SpellRecordData>> spells;
};

// One function-local instance, shared by ClassicSpells, which fills it, and ForgetClassicSpells,
// which resets it.
SpellTableCache& SpellTable()
{
    static SpellTableCache cache;
    return cache;
}

// Hands out a reference into the cache. What it refers to is replaced when the folder changes or
// the cache is reset, so callers should not hold on to spells across such a point.
const std::optional<std::vector<SpellRecordData>>& ClassicSpells()
{
    SpellTableCache& cache = SpellTable();
    const KorvanmereCore* core = KorvanmereCore::Instance();
    const std::string folder = core ? core->Vessa2Path() : std::string();
    // A failed read is remembered like a good one, so the file is not tried again at every call; a
    // new folder or ForgetClassicSpells brings the next attempt.
    if (!cache.read || cache.folder != folder)
    {
        // The read comes before the two bookkeeping lines, so if it throws, the cache does not
        // claim to hold this folder and the next call tries again.
        cache.spells = KorvanmereSpellReader::ReadSpellsFile();
        cache.folder = folder;
        cache.read = true;
    }
    return cache.spells;
}

} // namespace

// ------------------------------------------------------------------ effect costs

FormulaHelper::SpellCost FormulaHelper::CalculateTotalEffectCosts(std::span<const EffectEntry> effectEntries,
                                                                  TargetTypes targetType,
                                                                  KorvanmereEntity* casterEntity,
                                                                  bool minimumCastingCost)
{
    std::function<SpellCost(std::span<const EffectEntry>, TargetTypes, KorvanmereEntity*, bool)> del;
    // An override replaces the whole calculation, including the rules for empty lists and minimum
    // cost below. The other overridable formulas here follow the same pattern.
    if (TryGetOverride(Catalogue::CalculateTotalEffectCosts, del))
        return del(effectEntries, targetType, casterEntity, minimumCastingCost);
    // Returns before the minimum is applied, so a spell without entries costs 0 spell points. A
    // list holding only entries with blank keys gets past this test and ends at 5 spell points and
    // 0 gold.
    if (effectEntries.empty())
        return {};
    SpellCost total;
    for (const EffectEntry& entry : effectEntries)
    {
        if (entry.Key.empty())
            continue;
        const SpellCost cost = CalculateEffectCosts(entry, casterEntity);
        total.goldCost += cost.goldCost;
        total.spellPointCost += cost.spellPointCost;
    }
    // The multiplier is applied to the sums, not per effect, so the fraction is cut only once: two
    // effects of 5 at range give 10 * 1.5 = 15, where separate rounding would give 7 + 7 = 14.
    total.goldCost = ApplyTargetCostMultiplier(total.goldCost, targetType);
    total.spellPointCost = ApplyTargetCostMultiplier(total.spellPointCost, targetType);
    // The flag does not just set a lower limit: it makes the cost exactly 5 even when the sum is
    // 120. Without it, 5 is the floor. Gold is left alone in both cases.
    if (minimumCastingCost || total.spellPointCost < 5)
        total.spellPointCost = 5;
    return total;
}

// Turns an entry into its effect template and passes it to the overload below. If the lookup hook
// is not set or knows no such key, the entry adds nothing to the total.
FormulaHelper::SpellCost FormulaHelper::CalculateEffectCosts(const EffectEntry& effectEntry,
                                                             KorvanmereEntity* casterEntity)
{
    IEntityEffect* effect =
        CombatServices::GetEffectTemplate ? CombatServices::GetEffectTemplate(effectEntry.Key) : nullptr;
    return effect ? CalculateEffectCosts(*effect, effectEntry.Settings, casterEntity) : SpellCost{};
}

FormulaHelper::SpellCost FormulaHelper::CalculateEffectCosts(IEntityEffect& effect, const EffectSettings& settings,
                                                             KorvanmereEntity* casterEntity)
{
    std::function<SpellCost(IEntityEffect&, const EffectSettings&, KorvanmereEntity*)> del;
    if (TryGetOverride(Catalogue::CalculateEffectCosts, del))
        return del(effect, settings, casterEntity);
    const EffectProperties& properties = effect.Properties();
    // Without a caster the current player's skill counts. An override above still receives the
    // caster as given, which may be null.
    const KorvanmereEntity* caster = casterEntity ? casterEntity : PlayerEntity::Current();
    const int32_t skill = LiveSkill(caster, static_cast<Skills>(properties.MagicSkill));

    int32_t gold = 0;
    if (properties.SupportDuration)
        gold += GetEffectComponentCosts(properties.DurationCosts, settings.DurationBase, settings.DurationPlus,
                                        settings.DurationPerLevel, skill);
    if (properties.SupportChance)
        gold += GetEffectComponentCosts(properties.ChanceCosts, settings.ChanceBase, settings.ChancePlus,
                                        settings.ChancePerLevel, skill);
    // Magnitude is a range, so its two ends are averaged before pricing, for the base and for the
    // per-level increase alike.
    if (properties.SupportMagnitude)
        gold += GetEffectComponentCosts(properties.MagnitudeCosts,
                                        Avg(settings.MagnitudeBaseMin, settings.MagnitudeBaseMax),
                                        Avg(settings.MagnitudePlusMin, settings.MagnitudePlusMax),
                                        settings.MagnitudePerLevel, skill);
    // An effect that supports none of the three components would otherwise be free; a fixed
    // component with its settings all at 1 prices it instead.
    if (!properties.SupportDuration && !properties.SupportChance && !properties.SupportMagnitude)
        gold += GetEffectComponentCosts(EffectCosts{160.0f, 0.0f, 60.0f, 100.0f}, 1, 1, 1, skill);
    // Multiplying comes before dividing, since (110 - skill) / 400 alone would be 0 in integers.
    // Gold 200 at skill 50 gives 200 * 60 / 400 = 30 spell points. A skill above 110 makes this
    // negative, which the floor in CalculateTotalEffectCosts then lifts to 5.
    return {gold, gold * (110 - skill) / 400};
}

int32_t FormulaHelper::ApplyTargetCostMultiplier(int32_t cost, TargetTypes targetType)
{
    std::function<int32_t(int32_t, TargetTypes)> del;
    if (TryGetOverride(Catalogue::ApplyTargetCostMultiplier, del))
        return del(cost, targetType);
    float multiplier = 1.0f;
    switch (targetType)
    {
    case TargetTypes::SingleTargetAtRange: multiplier = 1.5f; break;
    case TargetTypes::AreaAroundCaster: multiplier = 2.0f; break;
    case TargetTypes::AreaAtRange: multiplier = 2.5f; break;
    // The remaining target types keep their cost and skip the trip through float, which is exact
    // only up to 16,777,216.
    default: return cost;
    }
    // The cast drops the fraction: 5 at range becomes 7.5 and then 7.
    return static_cast<int32_t>(static_cast<float>(cost) * multiplier);
}

int32_t FormulaHelper::GetEffectComponentCosts(const EffectCosts& costs, int32_t starting, int32_t increase,
                                               int32_t perLevel, int32_t /*skillValue*/)
{
    // The increase counts in whole steps of `perLevel`. With an offset of 0, CostA 20, CostB 8,
    // starting 3, increase 5 and perLevel 2, the sum is 60 + 8 * 2 = 76; an increase of 1 per 2
    // levels adds nothing.
    const float sum = costs.OffsetGold + costs.CostA * static_cast<float>(starting) +
                      costs.CostB * static_cast<float>(Div(increase, perLevel));
    return trunc(sum);
}

int32_t FormulaHelper::trunc(double value)
{
    // The std:: qualifier is needed: inside the class, a plain trunc would find this method and
    // call itself. The result has to fit an int32_t.
    return static_cast<int32_t>(std::trunc(value));
}

// ------------------------------------------------------------------ classic casting cost

int32_t FormulaHelper::CalculateCastingCost(const SpellRecordData& spell, bool enchantingItem)
{
    std::function<int32_t(const SpellRecordData&, bool)> del;
    if (TryGetOverride(Catalogue::CalculateCastingCost, del))
        return del(spell, enchantingItem);
    // Stands for the caster's skill when an item is enchanted or no player exists, so an
    // enchantment's price does not depend on who is playing.
    int32_t skill = 50;
    int32_t cost = 0;
    const PlayerEntity* player = PlayerEntity::Current();
    for (int32_t slot = 0; slot < static_cast<int32_t>(spell.effects.size()); ++slot)
    {
        const EffectRecordData& effect = spell.effects[static_cast<size_t>(slot)];
        // Marks an unused effect slot.
        if (effect.type == -1)
            continue;
        // A type the classic table lacks costs nothing.
        if (effect.type < 0 || effect.type >= static_cast<int32_t>(kClassicEffects.size()))
            continue;
        const ClassicEffect& row = kClassicEffects[static_cast<size_t>(effect.type)];
        const int32_t column = effect.subType < 0 ? 0 : effect.subType;
        // Type 1 with sub-type 1 finds 2 in its row and so uses {5, 2, 10, 7}. Sub-type 5 hits the
        // zero-filled rest of the row and 12 or more bypasses the row; both end at set 0, {7, 25,
        // 7, 25}.
        const Coefficients& set =
            kCoefficientSets[column < kSubTypes ? row.sets[static_cast<size_t>(column)] : 0];
        if (!enchantingItem && player)
            skill = player->Skills().GetLiveSkillValue(row.school);
        // Each effect is cut to a whole number before it is added: 101 at skill 50 becomes 6060 /
        // 100 = 60.
        cost += getCostFromSettings(row.settingsKind, slot, spell, set) * (110 - skill) / 100;
    }
    // A range type outside the table is priced like type 0.
    const int32_t range = spell.rangeType >= 0 && spell.rangeType < static_cast<int32_t>(kRangeMultipliers.size())
                              ? kRangeMultipliers[static_cast<size_t>(spell.rangeType)]
                              : kRangeMultipliers[0];
    const int32_t total = cost * range;
    // The range multipliers count in halves, so the product is halved here: a cost of 30 at range
    // type 2 is 30 * 3 = 90, then 45. A total below 10 gives the minimum of 5, which also applies
    // to a spell with no priced effects.
    return total < 10 ? 5 : total >> 1;
}

int32_t FormulaHelper::getCostFromSettings(int32_t settingsType, int32_t effectNumber, const SpellRecordData& spellData,
                                           const std::array<int32_t, 4>& coefficients)
{
    if (effectNumber < 0 || effectNumber >= static_cast<int32_t>(spellData.effects.size()))
        return 0;
    const EffectRecordData& e = spellData.effects[static_cast<size_t>(effectNumber)];
    const auto [c0, c1, c2, c3] = coefficients;
    // Shared by kinds 1 to 3. Kinds 1 and 2 add chance or magnitude with the second pair of
    // coefficients.
    const int32_t duration = e.durationBase * c0 + Div(e.durationMod, e.durationPerLevel) * c1;
    const int32_t magnitude = Avg(e.magnitudeBaseLow, e.magnitudeBaseHigh);
    const int32_t levelMagnitude = Avg(e.magnitudeLevelBase, e.magnitudeLevelHigh);
    switch (settingsType)
    {
    case 1: return duration + e.chanceBase * c2 + Div(e.chanceMod, e.chancePerLevel) * c3;
    case 2: return duration + magnitude * c2 + Div(levelMagnitude, e.magnitudePerLevel) * c3;
    case 3: return duration;
    // Here and in kind 5 there is no duration part, so the first pair of coefficients prices the
    // chance or magnitude.
    case 4: return e.chanceBase * c0 + Div(e.chanceMod, e.chancePerLevel) * c1;
    case 5: return magnitude * c0 + Div(levelMagnitude, e.magnitudePerLevel) * c1;
    // Rounds differently from kinds 1 and 2, so it cannot reuse `duration`. With set {5, 5, 15,
    // 25}, a duration increase of 1 per 2 levels gives Div(5, 2) = 2 instead of 0, and a level
    // magnitude of 3 per 2 levels gives 3 * 12 = 36 instead of 25.
    case 6:
        return e.durationBase * c0 + Div(e.durationMod * c1, e.durationPerLevel) + magnitude * c2 +
               levelMagnitude * Div(c3, e.magnitudePerLevel);
    case 7:
        return magnitude * c0 +
               Div(Div((e.magnitudeLevelBase + e.magnitudeLevelHigh) * c1 / 2, e.magnitudePerLevel) * e.durationBase,
                   e.durationMod);
    default: return 0;
    }
}

// Searches the spell list by the record's own index, not by position, and takes the first match.
// An unreadable table or an unknown index costs 0.
int32_t FormulaHelper::GetSpellEnchantPtCost(int32_t spellIndex)
{
    const std::optional<std::vector<SpellRecordData>>& spells = ClassicSpells();
    if (!spells)
        return 0;
    for (const SpellRecordData& spell : *spells)
        if (spell.index == spellIndex)
            return CalculateCastingCost(spell, true) * 10;
    return 0;
}

void FormulaHelper::ForgetClassicSpells()
{
    // Clears the read flag too, so the next lookup reads the file again even when the folder is
    // the same.
    SpellTable() = SpellTableCache{};
}

// ------------------------------------------------------------------ enchantment power

int32_t FormulaHelper::GetItemEnchantmentPower(const KorvanmereCoreItem* item)
{
    if (!item)
        throw std::invalid_argument("GetItemEnchantmentPower: item is null");
    std::function<int32_t(KorvanmereCoreItem&)> del;
    // The override takes a mutable item, hence the const_cast; it may change the item it is given.
    if (TryGetOverride(Catalogue::GetItemEnchantmentPower, del))
        return del(const_cast<KorvanmereCoreItem&>(*item));
    // Stays 0 for groups other than weapons and armour, whose power is then just the template's
    // points.
    float multiplier = 0.0f;
    const int32_t material = item->NativeMaterialValue();
    if (item->ItemGroup() == ItemGroups::Weapons)
        multiplier = GetWeaponEnchantmentMultiplier(static_cast<WeaponMaterialTypes>(material));
    else if (item->ItemGroup() == ItemGroups::Armor)
        multiplier = GetArmorEnchantmentMultiplier(static_cast<ArmorMaterialTypes>(material));
    const int32_t points = item->ItemTemplate().enchantmentPoints;
    // Floor, not truncation, matters for the negative Iron multiplier: 50 points give floor(-12.5)
    // = -13 and so 37, where truncation would give 38. A multiplier of 2.0 gives 150.
    return points + static_cast<int32_t>(std::floor(multiplier * static_cast<float>(points)));
}

float FormulaHelper::GetWeaponEnchantmentMultiplier(WeaponMaterialTypes material)
{
    return MetalMultiplier(static_cast<int32_t>(material));
}

float FormulaHelper::GetArmorEnchantmentMultiplier(ArmorMaterialTypes material)
{
    // Shifts armour metals onto the weapon scale, so 0x200 becomes index 0. Smaller values turn
    // negative and get a multiplier of 0.
    return MetalMultiplier(static_cast<int32_t>(material) - kArmorMetals);
}

} // namespace km
