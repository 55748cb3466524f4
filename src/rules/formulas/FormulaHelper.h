#pragma once

#include "classic_data/tables/ArmorMaterialTypes.h"
#include "classic_data/tables/KMCareer.h"
#include "classic_data/tables/WeaponMaterialTypes.h"
#include "classic_data/world/KMLocation.h"
#include "rules/formulas/Mod.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace km {

// The types that formula shapes name before their own libraries define them
// (entities and items of the rules, effects of magic, guilds, the player's
// weapon). Each library that defines one keeps the underlying type given
// here for an enumeration.
class KorvanmereEntity;
class PlayerEntity;
class EnemyEntity;
class KorvanmereEntityBehaviour;
class KorvanmereCoreItem;
class IEntityEffect;
class IGuild;
class FPSWeapon;
struct EffectSettings;
struct EffectEntry;
struct SpellRecordData;
enum class Weapons : int32_t;
enum class Poisons : int32_t;
enum class Diseases : int32_t;
enum class TargetTypes : int32_t;
enum class WeaponTypes : int32_t;
enum class ItemHands : int32_t;

// Every rule formula of the game, each asking the override registry first:
// a mod registers a replacement under a formula's name, and the formula,
// when the replacement has exactly its shape, returns what the replacement
// returns and does none of its own work. A replacement of another shape is
// logged once, dropped, and the name is free again. Main thread only; the
// registry has no lock.
class FormulaHelper
{
public:
    // --- overrides ---

    // A replacement of any shape: a callable with the identity of its
    // signature (the shape) and the printable name of that shape.
    class Callable
    {
    public:
        Callable() = default;
        template <typename Sig>
        Callable(std::function<Sig> function)
            : callable(function ? std::make_shared<const std::function<Sig>>(std::move(function)) : nullptr),
              shape(typeid(Sig))
        {
        }

        explicit operator bool() const { return callable != nullptr; }
        std::type_index Shape() const { return shape; }
        // The shape as "int (int)", without namespaces.
        std::string ShapeName() const { return ShapeNameOf(shape); }
        // The callable when it has exactly that shape; null otherwise.
        template <typename Sig>
        const std::function<Sig>* As() const
        {
            if (!callable || shape != std::type_index(typeid(Sig)))
                return nullptr;
            return static_cast<const std::function<Sig>*>(callable.get());
        }

    private:
        std::shared_ptr<const void> callable;
        std::type_index shape = typeid(void);
    };

    // A registered replacement and the mod that registered it.
    struct FormulaOverride
    {
        FormulaOverride(Callable formula, std::shared_ptr<const Mod> provider)
            : Formula(std::move(formula)), Provider(std::move(provider))
        {
        }
        Callable Formula;
        std::shared_ptr<const Mod> Provider;
    };

    // The name of a replaceable formula with its shape (the shape its
    // replacement must have).
    template <typename Sig>
    struct Key
    {
        std::string_view Name;
    };

    // Registers a replacement under a formula's name. A provider with a
    // higher load priority than the current entry's replaces it; an equal
    // or lower one changes nothing. An empty name throws
    // std::invalid_argument("formulaName"), an empty formula
    // std::invalid_argument("formula"), no provider
    // std::invalid_argument("provider"); nothing is stored then. A
    // replacement that is not callable does not compile ("formula is not a
    // delegate."). The shape is checked only when a formula looks it up.
    template <typename F>
    static void RegisterOverride(std::shared_ptr<const Mod> provider, const std::string& formulaName, F&& formula)
    {
        static_assert(requires { std::function(std::declval<F>()); }, "formula is not a delegate.");
        RegisterFormula(std::move(provider), formulaName, Callable(std::function(std::forward<F>(formula))));
    }
    static void RegisterFormula(std::shared_ptr<const Mod> provider, const std::string& formulaName,
                                Callable formula);

    // The replacement registered under the name when it has exactly the
    // shape Sig. An entry of another shape is logged as an error, removed,
    // and false is given; so is false for no entry. Used by the formulas.
    template <typename Sig>
    static bool TryGetOverride(std::string_view formulaName, std::function<Sig>& formula)
    {
        if (overrides.empty())
            return false;
        const Callable* found = FindOverride(formulaName, typeid(Sig));
        if (!found)
            return false;
        formula = *found->As<Sig>();
        return true;
    }
    template <typename Sig>
    static bool TryGetOverride(Key<Sig> key, std::function<Sig>& formula)
    {
        return TryGetOverride(key.Name, formula);
    }

    // The registered entries by name.
    static const auto& Overrides() { return overrides; }
    // Forgets every override (used between tests).
    static void Reset();

    // The printable name of a shape: the signature without namespaces.
    static std::string ShapeNameOf(std::type_index shape);

    // --- shared value records ---

    // What the three attack-modifier formulas return.
    struct ToHitAndDamageMods
    {
        int32_t damageMod = 0;
        int32_t toHitMod = 0;
        bool operator==(const ToHitAndDamageMods&) const = default;
    };

    // What the spell-cost formulas return.
    struct SpellCost
    {
        int32_t goldCost = 0;
        int32_t spellPointCost = 0;
        void Deconstruct(int32_t& gcost, int32_t& spcost) const
        {
            gcost = goldCost;
            spcost = spellPointCost;
        }
        bool operator==(const SpellCost&) const = default;
    };

    // --- the catalogue: every replaceable formula's name and shape ---
    struct Catalogue
    {
        // Attributes, vitals, levelling and enemy traits.
        static constexpr Key<int32_t(int32_t)> DamageModifier{"DamageModifier"};
        static constexpr Key<int32_t(int32_t)> MaxEncumbrance{"MaxEncumbrance"};
        static constexpr Key<int32_t(int32_t, float)> SpellPoints{"SpellPoints"};
        static constexpr Key<int32_t(int32_t)> MagicResist{"MagicResist"};
        static constexpr Key<int32_t(int32_t)> ToHitModifier{"ToHitModifier"};
        static constexpr Key<int32_t(int32_t)> HitPointsModifier{"HitPointsModifier"};
        static constexpr Key<int32_t(int32_t)> HealingRateModifier{"HealingRateModifier"};
        static constexpr Key<int32_t()> MaxStatValue{"MaxStatValue"};
        static constexpr Key<int32_t()> BonusPool{"BonusPool"};
        static constexpr Key<int32_t(PlayerEntity&)> RollMaxHealth{"RollMaxHealth"};
        static constexpr Key<int32_t(PlayerEntity&)> CalculateHitPointsPerLevelUp{"CalculateHitPointsPerLevelUp"};
        static constexpr Key<int32_t(PlayerEntity&)> CalculateHealthRecoveryRate{"CalculateHealthRecoveryRate"};
        static constexpr Key<int32_t(int32_t)> CalculateFatigueRecoveryRate{"CalculateFatigueRecoveryRate"};
        static constexpr Key<int32_t(PlayerEntity&)> CalculateSpellPointRecoveryRate{
            "CalculateSpellPointRecoveryRate"};
        static constexpr Key<int32_t(int32_t, int32_t, float, int32_t)> CalculateSkillUsesForAdvancement{
            "CalculateSkillUsesForAdvancement"};
        static constexpr Key<int32_t(int32_t, int32_t)> CalculatePlayerLevel{"CalculatePlayerLevel"};
        static constexpr Key<int32_t(int32_t, int32_t)> RollEnemyClassMaxHealth{"RollEnemyClassMaxHealth"};
        static constexpr Key<KMCareer::EnemyGroups(EnemyEntity&)> GetEnemyEntityEnemyGroup{
            "GetEnemyEntityEnemyGroup"};
        static constexpr Key<KMCareer::Skills(EnemyEntity&)> GetEnemyEntityLanguageSkill{
            "GetEnemyEntityLanguageSkill"};
        static constexpr Key<int32_t(EnemyEntity&)> GetEnemyEntityWeightInClassicUnits{
            "GetEnemyEntityWeightInClassicUnits"};
        // The caster may be absent.
        static constexpr Key<int32_t(KorvanmereEntity*, IEntityEffect&)> CalculateCasterLevel{
            "CalculateCasterLevel"};

        // Skill chances and world rolls.
        static constexpr Key<int32_t(int32_t, int32_t, int32_t)> CalculateInteriorLockpickingChance{
            "CalculateInteriorLockpickingChance"};
        static constexpr Key<int32_t(int32_t, int32_t)> CalculateExteriorLockpickingChance{
            "CalculateExteriorLockpickingChance"};
        static constexpr Key<int32_t(PlayerEntity&, EnemyEntity&)> CalculatePickpocketingChance{
            "CalculatePickpocketingChance"};
        static constexpr Key<int32_t(PlayerEntity&, int32_t, int32_t)> CalculateShopliftingChance{
            "CalculateShopliftingChance"};
        static constexpr Key<int32_t(float, KorvanmereEntityBehaviour&)> CalculateStealthChance{
            "CalculateStealthChance"};
        static constexpr Key<int32_t(PlayerEntity&, int32_t)> CalculateClimbingChance{"CalculateClimbingChance"};
        static constexpr Key<bool(PlayerEntity&, KMCareer::Skills)> CalculateEnemyPacification{
            "CalculateEnemyPacification"};
        static constexpr Key<int32_t()> RollRandomSpawn_LocationNight{"RollRandomSpawn_LocationNight"};
        static constexpr Key<int32_t()> RollRandomSpawn_WildernessDay{"RollRandomSpawn_WildernessDay"};
        static constexpr Key<int32_t()> RollRandomSpawn_WildernessNight{"RollRandomSpawn_WildernessNight"};
        static constexpr Key<int32_t()> RollRandomSpawn_Dungeon{"RollRandomSpawn_Dungeon"};

        // Melee combat. A weapon or an on-screen weapon may be absent.
        static constexpr Key<int32_t(KorvanmereEntity&, KorvanmereEntity&, bool, int32_t, KorvanmereCoreItem*)>
            CalculateAttackDamage{"CalculateAttackDamage"};
        static constexpr Key<ToHitAndDamageMods(FPSWeapon*)> CalculateSwingModifiers{
            "CalculateSwingModifiers"};
        static constexpr Key<ToHitAndDamageMods(KorvanmereEntity&, KorvanmereCoreItem*)>
            CalculateProficiencyModifiers{"CalculateProficiencyModifiers"};
        static constexpr Key<ToHitAndDamageMods(KorvanmereEntity&, KorvanmereCoreItem*, PlayerEntity&)>
            CalculateRacialModifiers{"CalculateRacialModifiers"};
        static constexpr Key<int32_t(PlayerEntity&, KorvanmereEntity&, bool)> CalculateBackstabChance{
            "CalculateBackstabChance"};
        static constexpr Key<int32_t()> CalculateStruckBodyPart{"CalculateStruckBodyPart"};
        static constexpr Key<bool(KorvanmereEntity&, KorvanmereEntity&, int32_t, int32_t)> CalculateSuccessfulHit{
            "CalculateSuccessfulHit"};
        static constexpr Key<int32_t(KorvanmereEntity&, int32_t)> CalculateArmorToHit{"CalculateArmorToHit"};
        static constexpr Key<int32_t(KorvanmereEntity&, KorvanmereEntity&)> CalculateAdrenalineRushToHit{
            "CalculateAdrenalineRushToHit"};
        // The formula is CalculateStatsToHit.
        static constexpr Key<int32_t(KorvanmereEntity&, KorvanmereEntity&)> CalculateStatDiffsToHit{
            "CalculateStatDiffsToHit"};
        static constexpr Key<int32_t(KorvanmereEntity&, KorvanmereEntity&)> CalculateSkillsToHit{
            "CalculateSkillsToHit"};
        static constexpr Key<int32_t(KorvanmereEntity&, KorvanmereEntity&)> CalculateAdjustmentsToHit{
            "CalculateAdjustmentsToHit"};
        static constexpr Key<int32_t(KorvanmereCoreItem*)> CalculateWeaponToHit{"CalculateWeaponToHit"};
        static constexpr Key<int32_t(KorvanmereEntity&, KorvanmereEntity&, int32_t, int32_t, KorvanmereCoreItem*)>
            AdjustWeaponHitChanceMod{"AdjustWeaponHitChanceMod"};
        static constexpr Key<int32_t(KorvanmereEntity&, KorvanmereEntity&, int32_t, int32_t, KorvanmereCoreItem*)>
            CalculateWeaponAttackDamage{"CalculateWeaponAttackDamage"};
        static constexpr Key<int32_t(KorvanmereEntity&, KorvanmereEntity&, int32_t, int32_t, KorvanmereCoreItem*)>
            AdjustWeaponAttackDamage{"AdjustWeaponAttackDamage"};
        // The formula takes a fourth argument (player) that the replacement never sees.
        static constexpr Key<int32_t(KorvanmereEntity&, KorvanmereEntity&, int32_t)> CalculateHandToHandAttackDamage{
            "CalculateHandToHandAttackDamage"};
        static constexpr Key<int32_t(int32_t)> CalculateHandToHandMinDamage{"CalculateHandToHandMinDamage"};
        static constexpr Key<int32_t(int32_t)> CalculateHandToHandMaxDamage{"CalculateHandToHandMaxDamage"};
        static constexpr Key<int32_t(Weapons)> CalculateWeaponMinDamage{"CalculateWeaponMinDamage"};
        static constexpr Key<int32_t(Weapons)> CalculateWeaponMaxDamage{"CalculateWeaponMaxDamage"};
        static constexpr Key<int32_t(int32_t, int32_t)> CalculateBackstabDamage{"CalculateBackstabDamage"};
        static constexpr Key<int32_t(KorvanmereEntity&, KorvanmereEntity&)> GetBonusOrPenaltyByEnemyType{
            "GetBonusOrPenaltyByEnemyType"};
        // Hooks: the replacement returns true when it has done the work.
        static constexpr Key<bool(KorvanmereEntity&, KorvanmereEntity&, int32_t, KorvanmereCoreItem*, int32_t)>
            DamageEquipment{"DamageEquipment"};
        static constexpr Key<bool(KorvanmereCoreItem&, KorvanmereEntity&, int32_t)>
            ApplyConditionDamageThroughPhysicalHit{"ApplyConditionDamageThroughPhysicalHit"};
        static constexpr Key<float(PlayerEntity&, WeaponTypes, ItemHands)> GetMeleeWeaponAnimTime{
            "GetMeleeWeaponAnimTime"};
        static constexpr Key<float(PlayerEntity&)> GetBowCooldownTime{"GetBowCooldownTime"};

        // Monster hits, poisons, diseases and saving throws.
        static constexpr Key<void(EnemyEntity&, KorvanmereEntity&, int32_t)> OnMonsterHit{"OnMonsterHit"};
        static constexpr Key<void(EnemyEntity&, KorvanmereEntity&, int32_t)> FatigueDamage{"FatigueDamage"};
        static constexpr Key<void(KorvanmereEntity&, KorvanmereEntity&, Poisons, bool)> InflictPoison{
            "InflictPoison"};
        static constexpr Key<void(KorvanmereEntity&, KorvanmereEntity&, std::span<const Diseases>)> InflictDisease{
            "InflictDisease"};
        static constexpr Key<int32_t(KMCareer::Elements, KMCareer::EffectFlags, KorvanmereEntity&, int32_t)>
            SavingThrow{"SavingThrow"};
        // The formula is the second SavingThrow.
        static constexpr Key<int32_t(IEntityEffect&, KorvanmereEntity&)> SavingThrowSpellEffect{
            "SavingThrowSpellEffect"};

        // Spell and enchantment costs.
        static constexpr Key<SpellCost(std::span<const EffectEntry>, TargetTypes, KorvanmereEntity*, bool)>
            CalculateTotalEffectCosts{"CalculateTotalEffectCosts"};
        static constexpr Key<SpellCost(IEntityEffect&, const EffectSettings&, KorvanmereEntity*)>
            CalculateEffectCosts{"CalculateEffectCosts"};
        static constexpr Key<int32_t(int32_t, TargetTypes)> ApplyTargetCostMultiplier{"ApplyTargetCostMultiplier"};
        static constexpr Key<int32_t(const SpellRecordData&, bool)> CalculateCastingCost{"CalculateCastingCost"};
        static constexpr Key<int32_t(KorvanmereCoreItem&)> GetItemEnchantmentPower{"GetItemEnchantmentPower"};

        // Prices, trade and services. The guild may be absent.
        static constexpr Key<int32_t(int32_t)> CalculateRoomCost{"CalculateRoomCost"};
        static constexpr Key<int32_t(int32_t, int32_t, int32_t)> CalculateCost{"CalculateCost"};
        static constexpr Key<int32_t(int32_t)> ApplyRegionalPriceAdjustment{"ApplyRegionalPriceAdjustment"};
        static constexpr Key<int32_t(int32_t, int32_t, int32_t, int32_t, IGuild*)> CalculateItemRepairCost{
            "CalculateItemRepairCost"};
        static constexpr Key<int32_t(int32_t, int32_t)> CalculateItemRepairTime{"CalculateItemRepairTime"};
        static constexpr Key<int32_t(int32_t, IGuild*)> CalculateItemIdentifyCost{"CalculateItemIdentifyCost"};
        static constexpr Key<int32_t(int32_t)> CalculateVoraiSummoningCost{"CalculateVoraiSummoningCost"};
        static constexpr Key<int32_t(int32_t, int32_t)> CalculateVoraiSummoningChance{
            "CalculateVoraiSummoningChance"};
        static constexpr Key<int32_t(int32_t, int32_t, bool)> CalculateTradePrice{"CalculateTradePrice"};
        static constexpr Key<int32_t()> CalculateMaxBankLoan{"CalculateMaxBankLoan"};
        static constexpr Key<int32_t(int32_t, int32_t)> CalculateBankLoanRepayment{"CalculateBankLoanRepayment"};

        // Item material rolls and stacking.
        static constexpr Key<WeaponMaterialTypes(int32_t)> RandomMaterial{"RandomMaterial"};
        static constexpr Key<ArmorMaterialTypes(int32_t)> RandomArmorMaterial{"RandomArmorMaterial"};
        // A true answer of the replacement wins; false falls through to the rule.
        static constexpr Key<bool(KorvanmereCoreItem&)> IsItemStackable{"IsItemStackable"};

        // Building names.
        static constexpr Key<std::string(int32_t, KMLocation::BuildingTypes, int32_t, const std::string&,
                                         const std::string&)>
            GenerateBuildingName{"GenerateBuildingName"};
    };

    // Percent chance (0 to 100) that a werebeast's or vampire's hit infects the player.
    static inline float specialInfectionChance = 0.6f;
    // Turns the classic weapon timings into seconds.
    static constexpr int32_t classicFrameUpdate = 980;

    // --- attribute modifiers (floors of single-precision quotients) ---

    // floor((strength - 50) / 5).
    static int32_t DamageModifier(int32_t strength);
    // floor(strength * 1.5).
    static int32_t MaxEncumbrance(int32_t strength);
    // floor(intelligence * multiplier).
    static int32_t SpellPoints(int32_t intelligence, float multiplier);
    // floor(willpower / 10).
    static int32_t MagicResist(int32_t willpower);
    // floor(agility / 10) - 5.
    static int32_t ToHitModifier(int32_t agility);
    // floor(endurance / 10) - 5, for both.
    static int32_t HitPointsModifier(int32_t endurance);
    static int32_t HealingRateModifier(int32_t endurance);
    // The highest attribute value, 100.
    static int32_t MaxStatValue();
    // 4 to 6 bonus points, from the engine generator seeded with the frame
    // count; the generator's state is put back afterwards, so the draws
    // around this one go on as if it had not been made.
    static int32_t BonusPool();

    // --- vitals and levelling ---

    // 25 + the career's hit points per level, plus one level-up roll for
    // each level from 2 to the player's level.
    static int32_t RollMaxHealth(PlayerEntity& player);
    // Half to all of the career's hit points per level (the classic
    // generator seeded with the frame count) plus the permanent endurance's
    // modifier; at least 1.
    static int32_t CalculateHitPointsPerLevelUp(PlayerEntity& player);
    // Per rest hour: the endurance's healing modifier plus maximum health x
    // (live Medical + a bonus of 60, or 100 where the career heals rapidly)
    // / 1000; at least 1.
    static int32_t CalculateHealthRecoveryRate(PlayerEntity& player);
    // maxFatigue / 8, at least 1.
    static int32_t CalculateFatigueRecoveryRate(int32_t maxFatigue);
    // 0 for a career that does not regain spell points, else the maximum
    // magicka / 8, at least 1.
    static int32_t CalculateSpellPointRecoveryRate(PlayerEntity& player);
    // floor(1.04^level * s * 2 / 5 + 1) in double precision, where
    // s = (skillValue * skillAdvancementMultiplier) * careerAdvancementMultiplier
    // in single precision.
    static int32_t CalculateSkillUsesForAdvancement(int32_t skillValue, int32_t skillAdvancementMultiplier,
                                                    float careerAdvancementMultiplier, int32_t level);
    // (current - starting + 28) / 15, truncated toward zero.
    static int32_t CalculatePlayerLevel(int32_t startingLevelUpSkillsSum, int32_t currentLevelUpSkillsSum);
    // 10 plus, once per level, 1 to hitPointsPerLevel from the engine generator.
    static int32_t RollEnemyClassMaxHealth(int32_t level, int32_t hitPointsPerLevel);
    // The group of the enemy's career index row (None outside 0 to 42; a
    // class enemy reads the row of its class number).
    static KMCareer::EnemyGroups GetEnemyEntityEnemyGroup(EnemyEntity& enemy);
    // A class enemy: Streetwise for classes 5 and 7 to 11, else Etiquette;
    // a monster the language of its row (None for 0 and outside 1 to 42).
    static KMCareer::Skills GetEnemyEntityLanguageSkill(EnemyEntity& enemy);
    // Carried kilograms x 4 (truncated) plus the body: a monster's record
    // weight, else 240 for a woman and 350 otherwise.
    static int32_t GetEnemyEntityWeightInClassicUnits(EnemyEntity& enemy);

    // --- material rolls and stacking ---

    // The metal of a randomly made weapon for a player level: a draw of 0 to
    // 255 (the engine generator) shifted by the level, walked through the
    // metals' weights.
    static WeaponMaterialTypes RandomMaterial(int32_t playerLevel);
    // The metal the weights give for a draw of 0 to 255 at a player level:
    // the draw shifted by (level - 10) x 4 below level 10, else x 2, and
    // clamped to 0 .. 256.
    static WeaponMaterialTypes MaterialForRoll(int32_t playerLevel, int32_t roll);
    // The material of a randomly made armour piece: a percentile roll below
    // 70 gives leather, below 90 chain, else plate of RandomMaterial.
    static ArmorMaterialTypes RandomArmorMaterial(int32_t playerLevel);
    // Ingredients, potions, books, gold pieces, arrows and oil stack; a
    // replacement can make more kinds stack, never fewer.
    static bool IsItemStackable(const KorvanmereCoreItem& item);

    // --- building names ---

    // The name of a town's building, made from its seed with the classic
    // generator, its type and faction and its town's and region's names:
    // shops and taverns a prefix and a suffix from the name lists (the
    // suffix drawn first), a bank "the bank of" the region, a house for
    // sale, a palace, a guild hall or temple by its faction; empty for any
    // other type. The same arguments give the same name. A missing name
    // list throws std::runtime_error; an empty one gives an empty part
    // (warned once).
    static std::string GenerateBuildingName(int32_t seed, KMLocation::BuildingTypes type, int32_t factionID,
                                            const std::string& locationName, const std::string& regionName);

private:
    struct NameHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using OverrideMap = std::unordered_map<std::string, FormulaOverride, NameHash, std::equal_to<>>;

    static const Callable* FindOverride(std::string_view formulaName, const std::type_info& shape);

    static inline OverrideMap overrides;
};

} // namespace km
