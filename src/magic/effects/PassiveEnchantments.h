/*
 * Declares item enchantments that act by themselves instead of casting a spell, with their costs,
 * amounts and conditions as compile-time constants. PassiveEnchantment reads these through Derived
 * to fill the properties and the item maker's choices, so a concrete class supplies data plus the
 * hooks it needs. Work arrives mainly by three routes: ConstantEffect for standing modifiers,
 * MagicRound for what ticks, and the payload callback for events such as a strike. Where a class
 * has a table, the row number is the parameter its code tests, so rows must keep their order.
 * Drawbacks carry negative costs.
 */
#pragma once

#include "magic/effects/ItemEnchantment.h"

#include <array>
#include <cstdint>
#include <span>

namespace km {

// The base of the enchantments that cast no spell: its properties and its
// choices (one, or one per row of its parameter table) come from the
// concrete class's constants.
template <class Derived>
class PassiveEnchantment : public EntityEffect<Derived>
{
public:
    // The effect key doubles as the text key, so renaming a class also changes which text is
    // looked up.
    std::string GroupName() const override { return ItemEnchantment::Text(Derived::EffectKey); }
    std::vector<EnchantmentSettings> GetEnchantmentSettings() override
    {
        // Decided at compile time, so a class needs only the constants of its own branch: one with
        // classicTextKeys must also have classicParamCosts, and one without them must have
        // enchantCost. A class without a table gets a single choice whose parameter is -1.
        if constexpr (requires { Derived::classicTextKeys; })
            return ItemEnchantment::TableChoices(Derived::EffectKey, Derived::enchantmentType, Derived::classicTextKeys,
                                                 Derived::classicParamCosts);
        else
            return {
                ItemEnchantment::Choice(Derived::EffectKey, Derived::enchantmentType, -1, {}, Derived::enchantCost)};
    }

protected:
    void SetProperties() override
    {
        // The this-> is needed because properties belongs to a base that depends on Derived, where
        // plain name lookup does not reach.
        ItemEnchantment::SetProperties(this->properties, Derived::EffectKey, Derived::itemMakerFlags,
                                       Derived::payloadFlags);
    }
    // The item's classic parameter when it is one of the table's rows.
    std::optional<int32_t> Param() const
    {
        // The row count comes from classicParamCosts, so that table must be as long as
        // classicTextKeys. With three rows, 0, 1 and 2 can pass and 3 cannot. Classes without a
        // table, such as RepairsObjects, get nullopt, so callers must test the result before using
        // it.
        if constexpr (requires { Derived::classicParamCosts; })
            return ItemEnchantment::ClassicParam(this->EnchantmentParam(),
                                                 static_cast<int32_t>(Derived::classicParamCosts.size()));
        else
            return std::nullopt;
    }
};

// Gives a class the four constants that the base reads. #Name turns the class name into the effect
// key and the same word picks the EnchantmentTypes member, so the name must exist as an
// enumerator. The macro is undefined at the end of the header so that it does not spread to
// includers.
#define KM_ENCHANTMENT_CONSTANTS(Name, Makers, Payloads)                                                               \
    static constexpr const char* EffectKey = #Name;                                                                    \
    static constexpr EnchantmentTypes enchantmentType = EnchantmentTypes::Name;                                        \
    static constexpr ItemMakerFlags itemMakerFlags = Makers;                                                           \
    static constexpr EnchantmentPayloadFlags payloadFlags = Payloads;

namespace enchantment_flags {
constexpr ItemMakerFlags none = ItemMakerFlags::None;
constexpr ItemMakerFlags multiple = ItemMakerFlags::AllowMultiplePrimaryInstances;
constexpr ItemMakerFlags multipleBoth =
    ItemMakerFlags::AllowMultiplePrimaryInstances | ItemMakerFlags::AllowMultipleSecondaryInstances;
constexpr ItemMakerFlags weapon = ItemMakerFlags::AllowMultiplePrimaryInstances | ItemMakerFlags::WeaponOnly;
constexpr EnchantmentPayloadFlags held = EnchantmentPayloadFlags::Held;
} // namespace enchantment_flags

// --- protection and magicka (PassiveEnchantmentsArmour.cpp) ---

class AbsorbsSpells : public PassiveEnchantment<AbsorbsSpells>
{
public:
    KM_ENCHANTMENT_CONSTANTS(AbsorbsSpells, enchantment_flags::multiple, enchantment_flags::held)
    static constexpr int32_t enchantCost = 1500;
    void ConstantEffect() override;
};

class StrengthensArmor : public PassiveEnchantment<StrengthensArmor>
{
public:
    KM_ENCHANTMENT_CONSTANTS(StrengthensArmor, enchantment_flags::none, enchantment_flags::held)
    static constexpr int32_t enchantCost = 700;
    // A strengthening is negative because the value counts towards an attacker's chance to hit:
    // the +5 of WeakensArmor raises it and this -5 lowers it.
    static constexpr int32_t increaseArmorValue = -5;
    void ConstantEffect() override;
    // Each of the armour pair names the other, so the check holds whichever is already in the
    // list; change both together.
    bool IsEnchantmentExclusiveTo(std::span<const EnchantmentSettings> settingsToTest,
                                  const std::optional<km::EnchantmentParam>& comparerParam) override;
};

// Weakened armour makes the wearer easier to hit: +5 to an attacker's chance.
class WeakensArmor : public PassiveEnchantment<WeakensArmor>
{
public:
    KM_ENCHANTMENT_CONSTANTS(WeakensArmor, enchantment_flags::none, enchantment_flags::held)
    static constexpr int32_t enchantCost = -700;
    static constexpr int32_t decreaseArmorValue = 5;
    void ConstantEffect() override;
    bool IsEnchantmentExclusiveTo(std::span<const EnchantmentSettings> settingsToTest,
                                  const std::optional<km::EnchantmentParam>& comparerParam) override;
};

// Raises the wearer's maximum magicka by 75 while the condition picked by the parameter holds.
// Rows 0 to 3 are seasons, 4 to 6 moon phases and 7 to 10 creatures within nearbyRadius.
// ConditionHolds switches on the same numbers, so a row moved here must be moved there too.
class ExtraSpellPts : public PassiveEnchantment<ExtraSpellPts>
{
public:
    KM_ENCHANTMENT_CONSTANTS(ExtraSpellPts, enchantment_flags::multiple, enchantment_flags::held)
    static constexpr std::array<const char*, 11> classicTextKeys = {
        "duringWinter",  "duringSpring", "duringSummer", "duringFall",    "duringFullMoon", "duringHalfMoon",
        "duringNewMoon", "nearUndead",   "nearVorai",    "nearHumanoids", "nearAnimals"};
    // Costs pair with classicTextKeys by index: row 4, duringFullMoon, costs 200 and row 10,
    // nearAnimals, costs 1000.
    static constexpr std::array<int16_t, 11> classicParamCosts = {500, 500, 500, 500, 200, 200,
                                                                  200, 700, 800, 900, 1000};
    static constexpr std::array<int32_t, 11> classicParams = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    static constexpr int32_t maxMagickaIncrease = 75;
    static constexpr float nearbyRadius = 18.0f;
    void ConstantEffect() override;
    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                KorvanmereEntityBehaviour* caster) override;
    // Whether the condition of the parameter holds now.
    static bool ConditionHolds(int32_t param, const ItemEnchantment::Surroundings& place);
};

// --- weight (PassiveEnchantmentsWeight.cpp) ---

class ExtraWeight : public PassiveEnchantment<ExtraWeight>
{
public:
    // Registered for the Enchanted payload and not for Held: the class hooks the callback and has
    // no constant or per-round work. FeatherWeight is set up the same way.
    KM_ENCHANTMENT_CONSTANTS(ExtraWeight, enchantment_flags::none, EnchantmentPayloadFlags::Enchanted)
    static constexpr int32_t enchantCost = -100;
    static constexpr float weightMultiplier = 4.0f;
    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(EnchantmentPayloadFlags context,
                                                                     const std::optional<km::EnchantmentParam>& param,
                                                                     KorvanmereEntityBehaviour* sourceEntity,
                                                                     KorvanmereEntityBehaviour* targetEntity,
                                                                     KorvanmereCoreItem* sourceItem,
                                                                     int32_t sourceDamage) override;
    bool IsEnchantmentExclusiveTo(std::span<const EnchantmentSettings> settingsToTest,
                                  const std::optional<km::EnchantmentParam>& comparerParam) override;
};

class FeatherWeight : public PassiveEnchantment<FeatherWeight>
{
public:
    KM_ENCHANTMENT_CONSTANTS(FeatherWeight, enchantment_flags::none, EnchantmentPayloadFlags::Enchanted)
    static constexpr int32_t enchantCost = 100;
    static constexpr float weightValue = 0.25f;
    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(EnchantmentPayloadFlags context,
                                                                     const std::optional<km::EnchantmentParam>& param,
                                                                     KorvanmereEntityBehaviour* sourceEntity,
                                                                     KorvanmereEntityBehaviour* targetEntity,
                                                                     KorvanmereCoreItem* sourceItem,
                                                                     int32_t sourceDamage) override;
    bool IsEnchantmentExclusiveTo(std::span<const EnchantmentSettings> settingsToTest,
                                  const std::optional<km::EnchantmentParam>& comparerParam) override;
};

class IncreasedWeightAllowance : public PassiveEnchantment<IncreasedWeightAllowance>
{
public:
    KM_ENCHANTMENT_CONSTANTS(IncreasedWeightAllowance, enchantment_flags::none, enchantment_flags::held)
    static constexpr std::array<const char*, 2> classicTextKeys = {"add25Percent", "add50Percent"};
    // Row 0 is the 25 percent allowance at 400 and row 1 the 50 percent one at 600. The
    // percentages stand only in the text keys, so ConstantEffect has to agree with them.
    static constexpr std::array<int16_t, 2> classicParamCosts = {400, 600};
    void ConstantEffect() override;
};

// --- reputation and reactions (PassiveEnchantmentsReputation.cpp) ---

// The five social groups' reactions to the player: parameter 5 ("all")
// changes every one of them.
template <class Derived>
class ReputationEnchantment : public PassiveEnchantment<Derived>
{
public:
    // Kept in the shared base so that both classes offer the same groups in the same order.
    // PassiveEnchantment still finds it through Derived, since static members are inherited. Each
    // concrete class must give six costs to match.
    static constexpr std::array<const char*, 6> classicTextKeys = {"commoners", "merchants",  "scholars",
                                                                   "nobility",  "underworld", "all"};
    // The last row of the table. It costs five times a single group: 5000 against 1000 in
    // GoodRepWith.
    static constexpr int16_t allGroups = 5;
    void MagicRound() override;
};

class GoodRepWith : public ReputationEnchantment<GoodRepWith>
{
public:
    KM_ENCHANTMENT_CONSTANTS(GoodRepWith, enchantment_flags::multiple, enchantment_flags::held)
    static constexpr std::array<int16_t, 6> classicParamCosts = {1000, 1000, 1000, 1000, 1000, 5000};
    static constexpr int32_t adjustmentAmount = 10;
    bool IsEnchantmentExclusiveTo(std::span<const EnchantmentSettings> settingsToTest,
                                  const std::optional<km::EnchantmentParam>& comparerParam) override;
};

class BadRepWith : public ReputationEnchantment<BadRepWith>
{
public:
    KM_ENCHANTMENT_CONSTANTS(BadRepWith, enchantment_flags::multiple, enchantment_flags::held)
    static constexpr std::array<int16_t, 6> classicParamCosts = {-1000, -1000, -1000, -1000, -1000, -5000};
    static constexpr int32_t adjustmentAmount = -10;
    bool IsEnchantmentExclusiveTo(std::span<const EnchantmentSettings> settingsToTest,
                                  const std::optional<km::EnchantmentParam>& comparerParam) override;
};

// Rows run humanoids, animals, vorai, which is not the order of the other creature tables.
// Humanoids are parameter 0 here, 9 in ExtraSpellPts and 2 in PotentVs, so numbers cannot be
// carried from one class to another.
class BadReactionsFrom : public PassiveEnchantment<BadReactionsFrom>
{
public:
    KM_ENCHANTMENT_CONSTANTS(BadReactionsFrom, enchantment_flags::multiple, enchantment_flags::held)
    static constexpr std::array<const char*, 3> classicTextKeys = {"fromHumanoids", "fromAnimals", "fromVorai"};
    static constexpr std::array<int16_t, 3> classicParamCosts = {-120, -80, -120};
    static constexpr float nearbyRange = 8.0f;
    static constexpr int32_t decreaseArmorValue = -5;
    static constexpr int32_t decreaseHitChanceValue = -5;
    void MagicRound() override;
    void ConstantEffect() override;
    bool IsAffected() const { return isAffected; }

private:
    // Kept on the effect object between calls. It starts false, so a new effect reports itself
    // unaffected until this class's own code sets it.
    bool isAffected = false;
};

// --- skills and talents (PassiveEnchantmentsSkills.cpp) ---

class EnhancesSkill : public PassiveEnchantment<EnhancesSkill>
{
public:
    KM_ENCHANTMENT_CONSTANTS(EnhancesSkill, enchantment_flags::multiple | ItemMakerFlags::AlphaSortSecondaryList,
                             enchantment_flags::held)
    static constexpr int32_t enchantCost = 900;
    static constexpr int32_t modAmount = 15;
    // Overridden because the base would offer a single choice: this class has no parameter table.
    // For the same reason Param() gives nullopt here, and code that needs the stored parameter
    // must read EnchantmentParam() itself.
    std::vector<EnchantmentSettings> GetEnchantmentSettings() override;
    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
};

// One class serves three talents: hearing is row 0 at 500, athleticism row 1 and adrenaline rush
// row 2, both at 600.
class ImprovesTalents : public PassiveEnchantment<ImprovesTalents>
{
public:
    KM_ENCHANTMENT_CONSTANTS(ImprovesTalents, enchantment_flags::multiple, enchantment_flags::held)
    static constexpr std::array<const char*, 3> classicTextKeys = {"hearing", "athleticismLower",
                                                                   "adrenalineRushLower"};
    static constexpr std::array<int16_t, 3> classicParamCosts = {500, 600, 600};
    void ConstantEffect() override;
};

// --- health (PassiveEnchantmentsHealth.cpp) ---

class RegensHealth : public PassiveEnchantment<RegensHealth>
{
public:
    KM_ENCHANTMENT_CONSTANTS(RegensHealth, enchantment_flags::multiple, enchantment_flags::held)
    static constexpr std::array<const char*, 3> classicTextKeys = {"allTheTime", "inSunlight", "inDarknessLower"};
    // Rows 1 and 2 cannot both apply at one moment, and row 0 covers the two together, at 4000
    // instead of 3000 for either.
    static constexpr std::array<int16_t, 3> classicParamCosts = {4000, 3000, 3000};
    // Together with regenerateAmount this sets the pace: 1 point every 4 rounds, or 10 points over
    // 40 rounds.
    static constexpr int32_t regeneratePerRounds = 4;
    static constexpr int32_t regenerateAmount = 1;
    void MagicRound() override;
};

// Sunlight is row 0 here but row 1 in RegensHealth and ItemDeteriorates, so a parameter has a
// meaning only together with its class.
class UserTakesDamage : public PassiveEnchantment<UserTakesDamage>
{
public:
    KM_ENCHANTMENT_CONSTANTS(UserTakesDamage, enchantment_flags::multipleBoth, enchantment_flags::held)
    static constexpr std::array<const char*, 2> classicTextKeys = {"inSunlight", "inHolyPlaces"};
    static constexpr std::array<int16_t, 2> classicParamCosts = {-6000, -1000};
    static constexpr int32_t damagePerRounds = 4;
    static constexpr int32_t damageAmount = 1;
    void MagicRound() override;
};

// Works in two ways, by parameter. Row 0 takes health in the payload callback, 16 points for a use
// and 8 for a strike. Rows 1 and 2 take 1 point every 4 rounds from MagicRound once the item has
// gone unused for more than a day or a week. The callback also stamps the item's last use, which
// is the clock MagicRound reads.
class HealthLeech : public PassiveEnchantment<HealthLeech>
{
public:
    KM_ENCHANTMENT_CONSTANTS(HealthLeech, enchantment_flags::multiple,
                             EnchantmentPayloadFlags::Enchanted | EnchantmentPayloadFlags::Used |
                                 EnchantmentPayloadFlags::Held | EnchantmentPayloadFlags::Strikes)
    static constexpr std::array<const char*, 3> classicTextKeys = {"wheneverUsed", "unlessUsedDaily",
                                                                   "unlessUsedWeekly"};
    static constexpr std::array<int16_t, 3> classicParamCosts = {-4000, -500, -200};
    static constexpr int32_t timeLeechPerRounds = 4;
    static constexpr int32_t timeLeechAmount = 1;
    static constexpr int32_t leechCastAmount = 16;
    static constexpr int32_t leechWeaponAmount = 8;
    // Counted in classic minutes: 24 x 60 = 1440 for the day and 7 x 1440 = 10080 for the week.
    static constexpr uint32_t dailyMinutes = 1440;
    static constexpr uint32_t weeklyMinutes = 10080;
    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(EnchantmentPayloadFlags context,
                                                                     const std::optional<km::EnchantmentParam>& param,
                                                                     KorvanmereEntityBehaviour* sourceEntity,
                                                                     KorvanmereEntityBehaviour* targetEntity,
                                                                     KorvanmereCoreItem* sourceItem,
                                                                     int32_t sourceDamage) override;
    void MagicRound() override;
};

// Row 0, atRange, drains nearby enemies in MagicRound; row 1, whenStrikes, heals the striker in
// the payload callback. Each route ignores the other's row.
class VampiricEffect : public PassiveEnchantment<VampiricEffect>
{
public:
    KM_ENCHANTMENT_CONSTANTS(VampiricEffect, enchantment_flags::multiple,
                             EnchantmentPayloadFlags::Held | EnchantmentPayloadFlags::Strikes)
    static constexpr std::array<const char*, 2> classicTextKeys = {"atRange", "whenStrikes"};
    static constexpr std::array<int16_t, 2> classicParamCosts = {2000, 1000};
    static constexpr float vampiricDrainRange = 2.25f;
    static constexpr int32_t drainPerRounds = 4;
    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(EnchantmentPayloadFlags context,
                                                                     const std::optional<km::EnchantmentParam>& param,
                                                                     KorvanmereEntityBehaviour* sourceEntity,
                                                                     KorvanmereEntityBehaviour* targetEntity,
                                                                     KorvanmereCoreItem* sourceItem,
                                                                     int32_t sourceDamage) override;
    void MagicRound() override;
};

// --- the item itself (PassiveEnchantmentsItems.cpp) ---

class ItemDeteriorates : public PassiveEnchantment<ItemDeteriorates>
{
public:
    KM_ENCHANTMENT_CONSTANTS(ItemDeteriorates, enchantment_flags::multipleBoth, enchantment_flags::held)
    static constexpr std::array<const char*, 3> classicTextKeys = {"allTheTime", "inSunlight", "inHolyPlaces"};
    static constexpr std::array<int16_t, 3> classicParamCosts = {-3000, -1500, -500};
    static constexpr int32_t conditionLossPerRounds = 4;
    static constexpr int32_t conditionLossAmount = 1;
    void MagicRound() override;
};

class RepairsObjects : public PassiveEnchantment<RepairsObjects>
{
public:
    KM_ENCHANTMENT_CONSTANTS(RepairsObjects, enchantment_flags::multiple, enchantment_flags::held)
    static constexpr int32_t enchantCost = 900;
    static constexpr int32_t conditionPerRounds = 4;
    static constexpr int32_t conditionAmount = 1;
    void MagicRound() override;
};

// Strikes against one kind of foe: the parameter's affinity (undead,
// vorai, humanoid, animals) gains or loses 5 points of damage.
template <class Derived>
class AffinityDamageEnchantment : public PassiveEnchantment<Derived>
{
public:
    // Shared by both classes of the pair, so parameter 2 is humanoid in each. The exclusivity
    // check relies on that when it matches parameters.
    static constexpr std::array<const char*, 4> classicTextKeys = {"undead", "vorai", "humanoid", "animalsUpper"};
    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(EnchantmentPayloadFlags context,
                                                                     const std::optional<km::EnchantmentParam>& param,
                                                                     KorvanmereEntityBehaviour* sourceEntity,
                                                                     KorvanmereEntityBehaviour* targetEntity,
                                                                     KorvanmereCoreItem* sourceItem,
                                                                     int32_t sourceDamage) override;
    // The other kind of the pair with the candidate's parameter excludes it.
    bool IsEnchantmentExclusiveTo(std::span<const EnchantmentSettings> settingsToTest,
                                  const std::optional<km::EnchantmentParam>& comparerParam) override;
};

// This class and LowDamageVs hold data only; the behaviour is declared once in
// AffinityDamageEnchantment. Both give the amount as damageChange and the rival's key as
// excludedBy, so one body can serve the two.
class PotentVs : public AffinityDamageEnchantment<PotentVs>
{
public:
    KM_ENCHANTMENT_CONSTANTS(PotentVs, enchantment_flags::weapon, EnchantmentPayloadFlags::Strikes)
    static constexpr std::array<int16_t, 4> classicParamCosts = {800, 900, 1000, 1200};
    static constexpr int32_t increaseDamageAmount = 5;
    static constexpr int32_t damageChange = increaseDamageAmount;
    // A literal, since LowDamageVs is declared further down. It must equal the key the macro makes
    // from that class's name, so a rename has to change both.
    static constexpr const char* excludedBy = "LowDamageVs";
};

// Costs mirror those of PotentVs row by row: undead is 800 there and -800 here.
class LowDamageVs : public AffinityDamageEnchantment<LowDamageVs>
{
public:
    KM_ENCHANTMENT_CONSTANTS(LowDamageVs, enchantment_flags::weapon, EnchantmentPayloadFlags::Strikes)
    static constexpr std::array<int16_t, 4> classicParamCosts = {-800, -900, -1000, -1200};
    static constexpr int32_t reduceDamageAmount = -5;
    static constexpr int32_t damageChange = reduceDamageAmount;
    static constexpr const char* excludedBy = "PotentVs";
};

#undef KM_ENCHANTMENT_CONSTANTS

} // namespace km
