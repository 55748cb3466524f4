#pragma once

#include "classic_data/tables/ArmorMaterialTypes.h"
#include "classic_data/tables/KMCareer.h"
#include "classic_data/tables/WeaponMaterialTypes.h"
#include "classic_data/world/KMLocation.h"
#include "rules/formulas/FormulaProvider.h"
#include "player/weapons/WeaponStates.h"
#include "rules/records/EntityEffect.h"

#include <array>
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
struct RegionDataRecord;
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
        FormulaOverride(Callable formula, std::shared_ptr<const FormulaProvider> provider)
            : Formula(std::move(formula)), Provider(std::move(provider))
        {
        }
        Callable Formula;
        std::shared_ptr<const FormulaProvider> Provider;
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
    static void RegisterOverride(std::shared_ptr<const FormulaProvider> provider, const std::string& formulaName, F&& formula)
    {
        static_assert(requires { std::function(std::declval<F>()); }, "formula is not a delegate.");
        RegisterFormula(std::move(provider), formulaName, Callable(std::function(std::forward<F>(formula))));
    }
    static void RegisterFormula(std::shared_ptr<const FormulaProvider> provider, const std::string& formulaName,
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
        // The target may be absent.
        static constexpr Key<int32_t(PlayerEntity&, EnemyEntity*)> CalculatePickpocketingChance{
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
        // The target may be absent (the attack asks without one).
        static constexpr Key<int32_t(PlayerEntity&, KorvanmereEntity*, bool)> CalculateBackstabChance{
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

    // --- skill chances and world rolls (percent chances for Dice100) ---

    // Picking an interior door's lock: clamp 5..95 of skill + 5 x level - 5 x lock.
    static int32_t CalculateInteriorLockpickingChance(int32_t level, int32_t lockvalue, int32_t lockpickingSkill);
    // Picking a building door's lock: clamp 5..95 of skill - 5 x lock.
    static int32_t CalculateExteriorLockpickingChance(int32_t lockvalue, int32_t lockpickingSkill);
    // Picking a pocket: clamp 5..95 of the live Pickpocket + 5 x (player
    // level - target level); without a target only the skill counts.
    static int32_t CalculatePickpocketingChance(PlayerEntity& player, EnemyEntity* target);
    // Stealing from a shop unnoticed (a failed roll): clamp 5..95 of 100 +
    // quality + weight and items - the live Pickpocket.
    static int32_t CalculateShopliftingChance(PlayerEntity& player, int32_t shopQuality, int32_t weightAndNumItems);
    // The chance a target stays hidden from an enemy at a distance (scene units).
    static int32_t CalculateStealthChance(float distanceToTarget, KorvanmereEntityBehaviour& target);
    // The chance of holding on to a wall, from the climbing motor's base chance.
    static int32_t CalculateClimbingChance(PlayerEntity& player, int32_t basePercentSuccess);
    // Whether talking in the language calms an enemy (logged with the roll).
    static bool CalculateEnemyPacification(PlayerEntity& player, KMCareer::Skills languageSkill);
    // The intermittent spawn rolls; the dungeon's is 1 unless an enemy alert runs.
    static int32_t RollRandomSpawn_LocationNight();
    static int32_t RollRandomSpawn_WildernessDay();
    static int32_t RollRandomSpawn_WildernessNight();
    static int32_t RollRandomSpawn_Dungeon();
    // The vampire clan of the region's faction (VampireClans values); the
    // Lyrevi (153) for a region without a clan.
    static int32_t GetVampireClan(int32_t regionIndex);
    // A temple donation's blessing: always 1.
    static int32_t CalculateTempleBlessing(int32_t donationAmount, int32_t deityRep);

    // --- prices, trade and services (FormulaHelperPrices.cpp) ---

    // The holiday (1..53) of the game day in the region, 0 for none; days
    // 356 to 360 have none. Not replaceable.
    static int32_t GetHolidayId(uint32_t gameMinutes, int32_t regionIndex);
    // Seven a night, one night free for a stay that covers the evening of
    // day 46 (a cost of 0 says so in a message box).
    static int32_t CalculateRoomCost(int32_t daysToRent);
    // A shop's price of a base value (at least 1) at the region's level.
    static int32_t CalculateCost(int32_t baseValue, int32_t shopQuality, int32_t conditionPercentage = -1);
    // The cost at the current region's price level (unchanged away from a location).
    static int32_t ApplyRegionalPriceAdjustment(int32_t cost);
    static int32_t CalculateItemRepairCost(int32_t baseItemValue, int32_t shopQuality, int32_t condition,
                                           int32_t max, IGuild* guild);
    // Seconds, at least one day.
    static int32_t CalculateItemRepairTime(int32_t condition, int32_t max);
    static int32_t CalculateItemIdentifyCost(int32_t baseItemValue, IGuild* guild);
    static int32_t CalculateVoraiSummoningCost(int32_t npcRep);
    static int32_t CalculateVoraiSummoningChance(int32_t voraiRep, int32_t bonus);
    // The buying or selling price from the live Mercantile and Personality.
    static int32_t CalculateTradePrice(int32_t cost, int32_t shopQuality, bool selling);
    static int32_t CalculateMaxBankLoan();
    static int32_t CalculateBankLoanRepayment(int32_t amount, int32_t regionIndex);
    // Every region's price level 750..1250 (the engine's generator). Not replaceable.
    static void RandomizeInitialRegionalPrices(std::span<RegionDataRecord> regionData);
    // `times` daily drifts of each province's price level by 2 % up or
    // down, kept in 250..4000, with the PricesHigh and PricesLow conditions
    // switched through the player's flags. Not replaceable.
    static void UpdateRegionalPrices(std::span<RegionDataRecord> regionData, int32_t times);

    // --- melee combat ---

    // The damage of one melee or hand-to-hand attack (weapon or natural
    // attacks, to-hit, damage, poison, wear, the Ring of Nisreth); the caller
    // applies it. A missing attacker or target gives 0.
    static int32_t CalculateAttackDamage(KorvanmereEntity* attacker, KorvanmereEntity* target,
                                         bool isEnemyFacingAwayFromPlayer, int32_t weaponAnimTime,
                                         KorvanmereCoreItem* weapon);
    static ToHitAndDamageMods CalculateSwingModifiers(FPSWeapon* onscreenWeapon);
    // The modifiers of a swing state (0 and 0 for Idle and unknown states).
    static ToHitAndDamageMods SwingModifiersOf(WeaponStates state);
    static ToHitAndDamageMods CalculateProficiencyModifiers(KorvanmereEntity& attacker, KorvanmereCoreItem* weapon);
    static ToHitAndDamageMods CalculateRacialModifiers(KorvanmereEntity& attacker, KorvanmereCoreItem* weapon,
                                                       PlayerEntity& player);
    // 0 unless the enemy faces away; then the live Backstabbing (one use tallied).
    static int32_t CalculateBackstabChance(PlayerEntity& player, KorvanmereEntity* target,
                                           bool isEnemyFacingAwayFromPlayer);
    // A BodyParts value from the body-part table.
    static int32_t CalculateStruckBodyPart();
    // The to-hit roll: the terms summed, clamped to 3..97, rolled on Dice100.
    static bool CalculateSuccessfulHit(KorvanmereEntity* attacker, KorvanmereEntity* target, int32_t chanceToHitMod,
                                       int32_t struckBodyPart);
    static int32_t CalculateArmorToHit(KorvanmereEntity& target, int32_t struckBodyPart);
    static int32_t CalculateAdrenalineRushToHit(KorvanmereEntity& attacker, KorvanmereEntity& target);
    static int32_t CalculateStatsToHit(KorvanmereEntity& attacker, KorvanmereEntity& target);
    static int32_t CalculateSkillsToHit(KorvanmereEntity& attacker, KorvanmereEntity& target);
    // The player as target -50 - the biography's avoid-hit modifier, a
    // monster -10, a class enemy -50; a townsperson is taken as a class
    // enemy (-50).
    static int32_t CalculateAdjustmentsToHit(KorvanmereEntity& attacker, KorvanmereEntity& target);
    static int32_t CalculateWeaponToHit(KorvanmereCoreItem* weapon);
    static int32_t AdjustWeaponHitChanceMod(KorvanmereEntity& attacker, KorvanmereEntity& target,
                                            int32_t hitChanceMod, int32_t weaponAnimTime, KorvanmereCoreItem* weapon);
    static int32_t CalculateWeaponAttackDamage(KorvanmereEntity& attacker, KorvanmereEntity& target,
                                               int32_t damageModifier, int32_t weaponAnimTime,
                                               KorvanmereCoreItem* weapon);
    static int32_t AdjustWeaponAttackDamage(KorvanmereEntity& attacker, KorvanmereEntity& target, int32_t damage,
                                            int32_t weaponAnimTime, KorvanmereCoreItem* weapon);
    // With `player` the attacker's strength adds; a replacement never sees the flag.
    static int32_t CalculateHandToHandAttackDamage(KorvanmereEntity& attacker, KorvanmereEntity& target,
                                                   int32_t damageModifier, bool player);
    static int32_t CalculateHandToHandMinDamage(int32_t handToHandSkill);
    static int32_t CalculateHandToHandMaxDamage(int32_t handToHandSkill);
    // The base damage of a weapon kind; 0 for kinds without (arrows among them).
    static int32_t CalculateWeaponMinDamage(Weapons weapon);
    static int32_t CalculateWeaponMaxDamage(Weapons weapon);
    // Triple damage on a successful roll against a backstabbing level above 1.
    static int32_t CalculateBackstabDamage(int32_t damage, int32_t backstabbingLevel);
    // + or - the attacker's level by its career's modifier against the target's kind.
    static int32_t GetBonusOrPenaltyByEnemyType(KorvanmereEntity& attacker, KorvanmereEntity& target);
    // Wears the weapon and the struck part's shield or armour by the damage.
    static void DamageEquipment(KorvanmereEntity& attacker, KorvanmereEntity& target, int32_t damage,
                                KorvanmereCoreItem* weapon, int32_t struckBodyPart);
    // (damage x 10 + 50) / 100, or one time in five 1 where that is 0.
    static void ApplyConditionDamageThroughPhysicalHit(KorvanmereCoreItem& item, KorvanmereEntity& owner,
                                                       int32_t damage);
    static bool IsRingOfNisreth(const KorvanmereCoreItem* item);
    // Seconds of a melee swing and between bow shots, from the live Speed.
    static float GetMeleeWeaponAnimTime(PlayerEntity& player, WeaponTypes weaponType, ItemHands weaponHands);
    static float GetBowCooldownTime(PlayerEntity& player);

    // --- monster hits, poisons, diseases and saving throws ---

    // What a landed natural attack of the creature does beyond its damage.
    static void OnMonsterHit(EnemyEntity& attacker, KorvanmereEntity& target, int32_t damage);
    static void FatigueDamage(EnemyEntity& attacker, KorvanmereEntity& target, int32_t damage);
    static void InflictPoison(KorvanmereEntity& attacker, KorvanmereEntity& target, Poisons poisonType,
                              bool bypassResistance);
    // Only the player above level 1 who fails a disease save catches one.
    static void InflictDisease(KorvanmereEntity& attacker, KorvanmereEntity& target,
                               std::span<const Diseases> diseaseList);
    // The percent of an effect that takes hold: 0 resisted, 100 not at all.
    static int32_t SavingThrow(KMCareer::Elements elementType, KMCareer::EffectFlags effectFlags,
                               KorvanmereEntity& target, int32_t modifier);
    // The same for an effect of a bundle; 100 without an effect or a bundle.
    static int32_t SavingThrow(IEntityEffect* sourceEffect, KorvanmereEntity& target);
    static KMCareer::ToleranceFlags GetToleranceFlag(KMCareer::Tolerance tolerance);
    static KMCareer::EffectFlags GetEffectFlags(const IEntityEffect& effect);
    static KMCareer::Elements GetElementType(const IEntityEffect& effect);
    static int32_t GetResistanceModifier(KMCareer::EffectFlags effectFlags, KorvanmereEntity& target);
    // The amount scaled by the saving throw, truncated.
    static int32_t ModifyEffectAmount(IEntityEffect* sourceEffect, KorvanmereEntity& target, int32_t amount);

    // --- spell and enchantment costs ---

    // The gold and spell points of a spell of effect entries; the caster may
    // be absent (the player's skills count then). Spell points are at least 5.
    static SpellCost CalculateTotalEffectCosts(std::span<const EffectEntry> effectEntries, TargetTypes targetType,
                                               KorvanmereEntity* casterEntity, bool minimumCastingCost);
    // One entry through its registered effect template (0 and 0 for none).
    static SpellCost CalculateEffectCosts(const EffectEntry& effectEntry, KorvanmereEntity* casterEntity);
    static SpellCost CalculateEffectCosts(IEntityEffect& effect, const EffectSettings& settings,
                                          KorvanmereEntity* casterEntity);
    static int32_t ApplyTargetCostMultiplier(int32_t cost, TargetTypes targetType);
    static int32_t GetEffectComponentCosts(const EffectCosts& costs, int32_t starting, int32_t increase,
                                           int32_t perLevel, int32_t skillValue);
    static int32_t trunc(double value);
    // The classic casting cost of a classic spell record; with
    // `enchantingItem` every school's skill counts as 50.
    static int32_t CalculateCastingCost(const SpellRecordData& spell, bool enchantingItem);
    static int32_t getCostFromSettings(int32_t settingsType, int32_t effectNumber, const SpellRecordData& spellData,
                                       const std::array<int32_t, 4>& coefficients);
    // The enchantment points of a cast-when power of a classic spell: its
    // casting cost as for an item x 10; 0 for a spell the table lacks. The
    // spell table is read once per classic data folder.
    static int32_t GetSpellEnchantPtCost(int32_t spellIndex);
    // Forgets the spell table read (the next cost reads it again).
    static void ForgetClassicSpells();
    // A weapon's or armour piece's enchantment points raised by its metal.
    // A missing item throws std::invalid_argument.
    static int32_t GetItemEnchantmentPower(const KorvanmereCoreItem* item);
    static float GetWeaponEnchantmentMultiplier(WeaponMaterialTypes material);
    static float GetArmorEnchantmentMultiplier(ArmorMaterialTypes material);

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
