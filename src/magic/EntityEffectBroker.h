#pragma once

#include "classic_data/tables/SpellRecordData.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/scene/Component.h"
#include "magic/BaseEntityEffect.h"
#include "rules/records/EffectBundleSettings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace km {

// The registry of magic: every effect template by key and by classic key,
// the potion recipes of the templates, the classic standard spells and the
// custom spell bundles offered for sale or enchanting. It also runs the
// magic round clock: once per elapsed classic game minute (at most 2,880 in
// a frame) it raises OnNewMagicRound, never before a new game, a started
// game or a finished load has started the clock, and never while a load is
// in progress. One component of the game scene, on "EntityEffectBroker".
// Main thread only.
class EntityEffectBroker : public Component
{
public:
    // Where a custom spell bundle is offered (bit flags).
    enum class CustomSpellBundleOfferUsage : int32_t
    {
        None = 0,
        SpellsForSale = 1,
        CastWhenUsedEnchantment = 2,
        CastWhenHeldEnchantment = 4,
        CastWhenStrikesEnchantment = 8,
        All = 15,
    };

    // A spell bundle that code or mods offer for sale or for enchanting.
    struct CustomSpellBundleOffer
    {
        std::string Key;
        CustomSpellBundleOfferUsage Usage = CustomSpellBundleOfferUsage::None;
        EffectBundleSettings BundleSetttings;
        int32_t EnchantmentCost = 0;
    };

    // --- flag sets and format constants ---
    static constexpr int32_t TargetFlags_None = 0;
    static constexpr int32_t TargetFlags_Self = 1;
    static constexpr int32_t TargetFlags_Other = 30;
    static constexpr int32_t TargetFlags_All = 31;
    static constexpr int32_t ElementFlags_None = 0;
    static constexpr int32_t ElementFlags_MagicOnly = 16;
    static constexpr int32_t ElementFlags_All = 31;
    static constexpr int32_t MagicCraftingFlags_None = 0;
    static constexpr int32_t MagicCraftingFlags_All = 7;
    static constexpr int32_t CurrentSpellVersion = 1;
    static constexpr int32_t MinimumSupportedSpellVersion = 1;
    static constexpr int32_t maxCatchupDays = 2;
    static constexpr int32_t maxCatchupRounds = maxCatchupDays * 1440;

    static constexpr const char* objectName = "EntityEffectBroker";
    static constexpr const char* spellRecordsAssetName = "SpellRecords.json";

    // --- static events ---
    static Event<>& OnNewMagicRound();
    static Event<>& OnRegisterCustomEffects();
    static Event<>& OnEndSyntheticTimeIncrease();
    // Forgets the handlers of the static events (used between tests).
    static void ResetStatics();

    // --- registration ---
    // Registers a template (each variant under its own key, with its
    // recipes and classic key). False for a keyless template or a taken key
    // without allowReplacement; never throws.
    bool RegisterEffectTemplate(std::shared_ptr<BaseEntityEffect> effect, bool allowReplacement = false);
    void RegisterCustomSpellBundleOffer(const CustomSpellBundleOffer& offer);

    // --- template lookup ---
    bool HasEffectTemplate(const std::string& key) const { return templates.count(key) != 0; }
    bool HasEffectTemplate(int32_t classicKey) const { return classicEffectMapping.count(classicKey) != 0; }
    BaseEntityEffect* GetEffectTemplate(const std::string& key) const;
    BaseEntityEffect* GetEffectTemplate(int32_t classicKey) const;
    std::vector<std::string> GetGroupNames(bool sortAlpha = false,
                                           MagicCraftingStations craftingStations = allStations) const;
    std::vector<std::string> GetSubGroupNames(const std::string& groupName, bool sortAlpha = false,
                                              MagicCraftingStations craftingStations = allStations) const;
    std::vector<BaseEntityEffect*> GetEffectTemplates(const std::string& groupName,
                                                      MagicCraftingStations craftingStations = allStations) const;
    std::vector<BaseEntityEffect*> GetEnchantmentEffectTemplates(bool sortAlpha = false) const;
    // Templates in registration order.
    int32_t EffectTemplateCount() const { return static_cast<int32_t>(order.size()); }

    // --- instancing ---
    std::unique_ptr<BaseEntityEffect> InstantiateEffect(const EffectEntry& effectEntry) const;
    // A new instance of the template's class with these settings and the
    // template's variant; nullptr for an unknown key.
    std::unique_ptr<BaseEntityEffect> InstantiateEffect(const std::string& key, const EffectSettings& settings) const;
    // A new instance of the effect's class with its settings (nothing else).
    static std::unique_ptr<BaseEntityEffect> CloneEffect(const BaseEntityEffect& effect);

    // --- potion recipes ---
    static int32_t GetEffectPotionRecipeCount(const BaseEntityEffect* effect);
    static const PotionRecipe* GetEffectPotionRecipe(const BaseEntityEffect* effect, int32_t variant);
    BaseEntityEffect* GetPotionRecipeEffect(const PotionRecipe& recipe) const;
    const PotionRecipe* GetPotionRecipe(int32_t recipeKey) const;
    // Every registered recipe key, in registration order.
    const std::vector<int32_t>& GetPotionRecipeKeys() const { return potionRecipeKeys; }
    void LogRecipeIngredientUsage() const;

    // --- standard spells ---
    const std::map<int32_t, SpellRecordData>& StandardSpells() const { return standardSpells; }
    // True and a copy of the record when the id is known; false and an empty record otherwise.
    bool GetClassicSpellRecord(int32_t id, SpellRecordData& spellOut) const;
    // The held record itself (the classic fixes of a conversion stay on it); nullptr when unknown.
    SpellRecordData* StandardSpellRecord(int32_t id);
    std::optional<std::string> GetStandardSpellName(int32_t id) const;
    // Reads "SPELLS.STD" again and merges the mods' records (start-up's first step).
    void RebuildStandardSpells();

    // --- classic spell conversion ---
    bool ClassicSpellRecordDataToEffectBundleSettings(SpellRecordData& spellRecordData, BundleTypes bundleType,
                                                      EffectBundleSettings& effectBundleSettingsOut) const;
    bool ClassicEffectRecordToEffectEntry(const EffectRecordData& effectRecordData,
                                          EffectEntry& effectEntryOut) const;
    static EffectSettings ClassicEffectRecordToEffectSettings(const EffectRecordData& effectRecordData,
                                                              bool supportDuration, bool supportChance,
                                                              bool supportMagnitude);
    // Index 0-4 to its flag; anything else throws.
    static TargetTypes ClassicTargetIndexToTargetType(int32_t targetIndex);
    static ElementTypes ClassicElementIndexToElementType(int32_t elementIndex);
    BaseEntityEffect* GetEffectTemplateFromClassicEffectRecordData(const EffectRecordData& effectRecordData) const;
    // At least one effect of the spell has a template.
    bool AllEffectsImplemented(const SpellRecordData& spellRecordData) const;

    // --- custom spell offers ---
    // Throws for an unknown key.
    const CustomSpellBundleOffer& GetCustomSpellBundleOffer(const std::string& key) const;
    std::vector<CustomSpellBundleOffer> GetCustomSpellBundleOffers(CustomSpellBundleOfferUsage usage) const;
    std::vector<EffectBundleSettings> GetCustomSpellBundles(CustomSpellBundleOfferUsage usage) const;

    // --- magic round clock ---
    int32_t MagicRoundsSinceStartup() const { return magicRoundsSinceStartup; }
    bool SyntheticTimeIncrease() const { return syntheticTimeIncrease; }
    void SetSyntheticTimeIncrease(bool value) { syntheticTimeIncrease = value; }
    bool ClockStarted() const { return lastGameMinute != 0; }
    // The clock starts at the current classic minute; time before is never caught up.
    void InitMagicRoundTimer();
    // One frame of the clock (Update runs it).
    void UpdateMagicRoundClock();
    // The world clock's classic game minute.
    virtual uint32_t CurrentClassicMinute() const;

    // The registry's start-up: standard spells, built-in templates,
    // OnRegisterCustomEffects, the summary log line. Start runs it once.
    void StartUp();

protected:
    void Awake() override;
    void Start() override { StartUp(); }
    void Update() override { UpdateMagicRoundClock(); }
    void OnDestroy() override;

    virtual void RaiseOnNewMagicRoundEvent();
    virtual void RaiseOnRegisterCustomEffectsEvent();
    virtual void RaiseOnEndSyntheticTimeIncreaseEvent();

private:
    static constexpr MagicCraftingStations allStations = static_cast<MagicCraftingStations>(7);

    void AddTemplate(const std::shared_ptr<BaseEntityEffect>& effect, bool allowReplacement);
    void IndexPotionRecipes(const std::shared_ptr<BaseEntityEffect>& effect, bool allowReplacement);
    void MapClassicKey(const BaseEntityEffect& effect, bool allowReplacement);
    void RegisterBuiltInTemplates();

    uint32_t lastGameMinute = 0;
    int32_t magicRoundsSinceStartup = 0;
    bool syntheticTimeIncrease = false;
    bool startedUp = false;
    std::unordered_map<int32_t, std::string> classicEffectMapping;
    std::unordered_map<std::string, std::shared_ptr<BaseEntityEffect>> templates;
    std::vector<std::string> order;
    std::unordered_map<int32_t, std::shared_ptr<BaseEntityEffect>> potionEffectTemplates;
    std::vector<int32_t> potionRecipeKeys;
    std::map<int32_t, SpellRecordData> standardSpells;
    std::unordered_map<std::string, CustomSpellBundleOffer> customSpellBundleOffers;
    std::vector<std::string> offerOrder;
    Connection onNewGame, onStartGame, onLoad, onPostFastTravel, onEndPrisonTime;
};

KM_EFFECT_FLAG_OPERATORS(EntityEffectBroker::CustomSpellBundleOfferUsage)

} // namespace km
