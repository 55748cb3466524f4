#pragma once

#include "classic_data/tables/KMCareer.h"
#include "classic_data/text/TextFile.h"
#include "magic/ForcedEnchantmentSet.h"
#include "magic/PayloadCallbackResults.h"
#include "magic/PotionProperties.h"
#include "rules/records/EffectSettings.h"
#include "rules/records/EnchantmentParam.h"
#include "rules/records/EnchantmentSettings.h"
#include "rules/records/EntityEffect.h"
#include "text/macros/MacroDataSource.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace km {

class EntityEffectManager;
class KorvanmereCoreItem;
class KorvanmereEntity;
class KorvanmereEntityBehaviour;
class LiveEffectBundle;
struct EffectSaveData_v1;

// The base of every magic effect: its fixed properties, this instance's
// settings, the duration, chance and magnitude formulas, and the attribute,
// skill and resistance modifiers the effect manager sums into its entity.
// One instance of each class is the template in the effect broker; running
// effects are fresh instances of the same class (NewInstance).
//
// Construction is two-phase: the class's own fields first (its
// constructor), then SetProperties, then SetPotionProperties, which read
// them. Create<T>() does all three; the broker's class list uses it.
// Main thread only.
class BaseEntityEffect : public IEntityEffect
{
public:
    enum class ClassicEffectFamily : int32_t
    {
        Spells = 0,
        PowersAndSideEffects = 1,
    };

    // Answers the eleven settings macros ("%bdr" ... "%clm") with the
    // parent effect's current settings; every other macro as the base does.
    class EntityEffectMacroDataSource : public MacroDataSource
    {
    public:
        explicit EntityEffectMacroDataSource(const BaseEntityEffect& parent) : parent(parent) {}
        std::optional<std::string> DurationBase() override;
        std::optional<std::string> DurationPlus() override;
        std::optional<std::string> DurationPerLevel() override;
        std::optional<std::string> ChanceBase() override;
        std::optional<std::string> ChancePlus() override;
        std::optional<std::string> ChancePerLevel() override;
        std::optional<std::string> MagnitudeBaseMin() override;
        std::optional<std::string> MagnitudeBaseMax() override;
        std::optional<std::string> MagnitudePlusMin() override;
        std::optional<std::string> MagnitudePlusMax() override;
        std::optional<std::string> MagnitudePerLevel() override;

    private:
        const BaseEntityEffect& parent;
    };

    static constexpr int32_t statCount = 8;
    static constexpr int32_t skillCount = 35;
    static constexpr int32_t resistanceCount = 5;

    // A fully constructed default instance of T.
    template <class T>
    static std::unique_ptr<T> Create()
    {
        std::unique_ptr<T> effect = std::make_unique<T>();
        effect->Initialise();
        return effect;
    }

    ~BaseEntityEffect() override;
    BaseEntityEffect(const BaseEntityEffect&) = delete;
    BaseEntityEffect& operator=(const BaseEntityEffect&) = delete;

    // A fresh default instance of this effect's class (fully constructed).
    virtual std::unique_ptr<BaseEntityEffect> NewInstance() const = 0;

    // --- the rules' view ---
    const EffectProperties& Properties() const override { return properties; }
    std::optional<ElementTypes> ParentBundleElement() const override;

    // --- fixed state ---
    const EffectSettings& Settings() const { return settings; }
    void SetSettings(const EffectSettings& value) { settings = value; }
    const std::optional<km::EnchantmentParam>& EnchantmentParam() const { return enchantmentParam; }
    void SetEnchantmentParam(const std::optional<km::EnchantmentParam>& value) { enchantmentParam = value; }
    virtual const km::PotionProperties& PotionProperties() const { return potionProperties; }
    KorvanmereEntityBehaviour* Caster() const { return caster; }
    EntityEffectManager* Manager() const { return manager; }
    const std::string& Key() const { return Properties().Key; }
    virtual std::string GroupName() const { return {}; }
    virtual std::string SubGroupName() const { return {}; }
    // "{group} {subgroup}", the group alone, or the localized "noName" without a group.
    virtual std::string DisplayName() const;
    // Empty: none.
    virtual std::vector<TextFile::Token> SpellMakerDescription() const { return {}; }
    virtual std::vector<TextFile::Token> SpellBookDescription() const { return {}; }
    virtual int32_t RoundsRemaining() const { return roundsRemaining; }
    virtual void SetRoundsRemaining(int32_t value) { roundsRemaining = value; }
    virtual bool ChanceSuccess() const { return chanceSuccess; }
    std::span<const int32_t> StatMods() const { return statMods; }
    std::span<const int32_t> StatMaxMods() const { return statMaxMods; }
    std::span<const int32_t> SkillMods() const { return skillMods; }
    std::span<const int32_t> ResistanceMods() const { return resistanceMods; }
    LiveEffectBundle* ParentBundle() const { return parentBundle; }
    void SetParentBundle(LiveEffectBundle* value) { parentBundle = value; }
    bool HasEnded() const { return effectEnded; }
    int32_t VariantCount() const { return variantCount; }
    int32_t CurrentVariant() const { return currentVariant; }
    // Clamped to 0 ... VariantCount() - 1.
    void SetCurrentVariant(int32_t value);
    bool BypassSavingThrows() const { return bypassSavingThrows; }

    // --- lifecycle ---
    // Stores manager and caster, computes the duration, rolls the chance.
    virtual void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster);
    virtual void ConstantEffect() {}
    // Restores a saved effect (BaseEntityEffectResume.cpp): manager, caster and
    // the saved rounds, chance, modifiers, variant and end; nothing is rolled.
    virtual void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                        KorvanmereEntityBehaviour* caster);
    virtual void MagicRound() { RemoveRound(); }
    virtual void End() { effectEnded = true; }
    // A percentile roll against ChanceValue() when chance is supported; else false.
    virtual bool RollChance();
    // ChanceBase + ChancePlus x (caster level / ChancePerLevel); not clamped.
    int32_t ChanceValue() const;

    // --- enchantments ---
    virtual std::vector<EnchantmentSettings> GetEnchantmentSettings() { return {}; }
    // The first setting of the custom parameter (when given) or else of the
    // classic parameter; none when nothing matches.
    virtual std::optional<EnchantmentSettings> GetEnchantmentSettings(const km::EnchantmentParam& param);
    virtual bool HasItemMakerFlags(ItemMakerFlags flags) const;
    virtual bool HasEnchantmentPayloadFlags(EnchantmentPayloadFlags flags) const;
    virtual std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(
        EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>& param,
        KorvanmereEntityBehaviour* sourceEntity, KorvanmereEntityBehaviour* targetEntity,
        KorvanmereCoreItem* sourceItem, int32_t sourceDamage);
    virtual std::optional<ForcedEnchantmentSet> GetForcedEnchantments(const std::optional<km::EnchantmentParam>& param);
    virtual bool IsEnchantmentExclusiveTo(std::span<const EnchantmentSettings> settingsToTest,
                                          const std::optional<km::EnchantmentParam>& comparerParam);

    // --- save data: the effect's own record (null: none) ---
    virtual nlohmann::json GetSaveData() const { return nullptr; }
    virtual void RestoreSaveData(const nlohmann::json& /*dataIn*/) {}

    // --- modifiers and healing ---
    // 0 for stat None.
    int32_t GetAttributeMod(KMCareer::Stats stat) const;
    int32_t GetAttributeMaximumMod(KMCareer::Stats stat) const;
    bool AllAttributesHealed() const;
    bool AllSkillsHealed() const;
    // Raises a negative modifier by `amount`, never above 0.
    virtual void HealAttributeDamage(KMCareer::Stats stat, int32_t amount);
    virtual void CureAttributeDamage();
    virtual void HealSkillDamage(KMCareer::Skills skill, int32_t amount);
    virtual void CureSkillDamage();
    virtual bool CompareSettings(const BaseEntityEffect& other) const { return settings == other.settings; }

    // Created on first call, then the same source.
    virtual MacroDataSource& GetMacroDataSource();

    // --- statics ---
    static EffectSettings DefaultEffectSettings() { return EffectSettings{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}; }
    static EffectSettings SetEffectDuration(EffectSettings settings, int32_t durationBase, int32_t durationPlus,
                                            int32_t durationPerLevel);
    static EffectSettings SetEffectChance(EffectSettings settings, int32_t chanceBase, int32_t chancePlus,
                                          int32_t chancePerLevel);
    static EffectSettings SetEffectMagnitude(EffectSettings settings, int32_t magnitudeBaseMin,
                                             int32_t magnitudeBaseMax, int32_t magnitudePlusMin,
                                             int32_t magnitudePlusMax, int32_t magnitudePerLevel);
    // family << 16 | group << 8 | subgroup (subgroup 255: the group has none).
    static int32_t MakeClassicKey(uint8_t groupIndex, uint8_t subgroupIndex,
                                  ClassicEffectFamily family = ClassicEffectFamily::Spells);
    static void ReverseClasicKey(int32_t key, uint8_t& groupIndex, uint8_t& subgroupIndex,
                                 ClassicEffectFamily& family);
    static EffectCosts MakeEffectCosts(float costA, float costB, float offsetGold = 0.0f);

    // The entity behaviour an effect manager runs on. The effect manager
    // installs the lookup; without it no effect has a target.
    static std::function<KorvanmereEntityBehaviour*(EntityEffectManager& manager)> PeeredEntityBehaviourOf;

protected:
    BaseEntityEffect();

    // Runs SetProperties, then SetPotionProperties (construction's second phase).
    void Initialise();
    virtual void SetProperties() = 0;
    virtual void SetPotionProperties() {}

    int32_t RemoveRound();
    void SetHasEnded(bool value) { effectEnded = value; }
    int32_t GetSkillMod(KMCareer::Skills skill) const;
    void SetStatMod(KMCareer::Stats stat, int32_t value);
    void SetStatMaxMod(KMCareer::Stats stat, int32_t value);
    void SetSkillMod(KMCareer::Skills skill, int32_t value);
    void SetResistanceMod(KMCareer::Elements resistance, int32_t amount);
    void ChangeStatMod(KMCareer::Stats stat, int32_t amount);
    void ChangeStatMaxMod(KMCareer::Stats stat, int32_t amount);
    void ChangeSkillMod(KMCareer::Skills skill, int32_t amount);
    void ChanceResistanceMod(KMCareer::Elements resistance, int32_t amount);
    KorvanmereEntityBehaviour* GetPeeredEntityBehaviour(EntityEffectManager* manager) const;
    // The caster's level by the rules (1 without a caster).
    int32_t CasterLevel() const;
    // A roll between the magnitude bounds plus the level part, reduced by
    // the target's saving throw unless the bundle targets its caster.
    int32_t GetMagnitude(KorvanmereEntityBehaviour* caster);
    // When the caster is the player, the target's behaviour hears of the attack.
    void PlayerAggro();
    // Stores the recipes unless there are none.
    void AssignPotionRecipes(std::vector<PotionRecipe> recipes);

    EffectProperties properties;
    EffectSettings settings;
    km::PotionProperties potionProperties;
    KorvanmereEntityBehaviour* caster = nullptr;
    EntityEffectManager* manager = nullptr;
    int32_t variantCount = 1;
    int32_t currentVariant = 0;
    bool bypassSavingThrows = false;
    int32_t roundsRemaining = 0;
    bool chanceSuccess = false;
    std::array<int32_t, statCount> statMods{};
    std::array<int32_t, statCount> statMaxMods{};
    std::array<int32_t, skillCount> skillMods{};
    std::array<int32_t, resistanceCount> resistanceMods{};
    LiveEffectBundle* parentBundle = nullptr;
    bool effectEnded = false;
    std::optional<km::EnchantmentParam> enchantmentParam;
    std::unique_ptr<EntityEffectMacroDataSource> dataSource;

private:
    int32_t Step(int32_t perLevel) const;
};

// The base of a concrete effect class: gives it NewInstance. A family's
// concrete class names its family base: class HealHealth : public
// EntityEffect<HealHealth, HealEffect>.
template <class Derived, class Base = BaseEntityEffect>
class EntityEffect : public Base
{
public:
    std::unique_ptr<BaseEntityEffect> NewInstance() const override { return BaseEntityEffect::Create<Derived>(); }
};

} // namespace km
