#pragma once

#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/scene/Component.h"
#include "magic/AssignBundleFlags.h"
#include "magic/BaseEntityEffect.h"
#include "magic/EntityEffectBundle.h"
#include "magic/LiveEffectBundle.h"
#include "classic_data/character/LycanthropyTypes.h"
#include "rules/entity/EntityTypes.h"
#include "rules/records/Diseases.h"
#include "rules/records/Poisons.h"
#include "save/EffectBundleSaveData_v1.h"
#include "scene/loot/ItemGroups.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class KorvanmereEntity;
class KorvanmereEntityBehaviour;
class ItemCollection;
class KorvanmereMissile;
class PassiveSpecialsEffect;
class RacialOverrideEffect;

// The live effect bundles of one entity (the player or an enemy), beside
// its entity behaviour: assigns bundles (absorption, chance and saving
// throws, incumbent merges), runs one magic round per game minute the
// broker raises, pushes the effects' modifiers into the entity every 0.2 s,
// and readies and casts the entity's spells. Main thread only.
//
// Files by topic: EntityEffectManager.cpp (bundles and assignment),
// EntityEffectManagerRounds.cpp (frame, rounds, modifiers),
// EntityEffectManagerCasting.cpp (ready spell and casting),
// EntityEffectManagerSave.cpp (save data and attribute healing).
class EntityEffectManager : public Component
{
public:
    static constexpr const char* youDontHaveTheSpellPointsMessageKey = "youDontHaveTheSpellPoints";
    static constexpr int32_t minAcceptedSpellVersion = 1;
    static constexpr int32_t rerollMinimumHours = 6;
    static constexpr int32_t magicCastSoundID = 349;
    static constexpr int32_t poisonCastSoundID = 350;
    static constexpr int32_t shockCastSoundID = 351;
    static constexpr int32_t fireCastSoundID = 352;
    static constexpr int32_t coldCastSoundID = 353;
    static constexpr float refreshModsDelay = 0.2f;
    static constexpr float castSoundThrottle = 0.5f;
    // The spellbook's item group and template.
    static constexpr ItemGroups spellbookGroup = ItemGroups::MiscItems;
    static constexpr int32_t spellbookTemplate = 132;

    EntityEffectManager();
    ~EntityEffectManager() override;

    // --- events ---
    Event<LiveEffectBundle*>& OnAssignBundle() { return onAssignBundle; }
    Event<LiveEffectBundle*>& OnRemoveBundle() { return onRemoveBundle; }
    Event<>& OnAddIncumbentState() { return onAddIncumbentState; }
    Event<const EntityEffectBundle&>& OnNewReadySpell() { return onNewReadySpell; }
    Event<const EntityEffectBundle&>& OnCastReadySpell() { return onCastReadySpell; }

    // Raised when a rest of more than 6 hours ends in sleep (by the rest
    // window); the player's manager rolls its flagged item effects again.
    static Event<>& OnSleepEnd();

    // --- the entity ---
    KorvanmereEntityBehaviour* EntityBehaviour() const { return entityBehaviour; }
    KorvanmereEntity* Entity() const;
    bool IsPlayerEntity() const;

    // --- bundles (EntityEffectManager.cpp) ---
    // Instances the source's effects on this entity; see the class comment.
    void AssignBundle(const EntityEffectBundle& sourceBundle, AssignBundleFlags flags = AssignBundleFlags::None);
    // Ends the bundle's effects, removes it and raises OnRemoveBundle.
    void RemoveBundle(LiveEffectBundle* bundle);
    // Queues every Spell bundle and removes them at once.
    void ClearSpellBundles();
    // The live bundles in order of assignment (owned by this manager).
    std::vector<LiveEffectBundle*> EffectBundles() const;
    int32_t EffectCount() const { return static_cast<int32_t>(instancedBundles.size()); }
    int32_t DiseaseCount() const { return CountOfType(BundleTypes::Disease); }
    int32_t PoisonCount() const { return CountOfType(BundleTypes::Poison); }
    std::vector<LiveEffectBundle*> DiseaseBundles() const { return BundlesOfType(BundleTypes::Disease); }
    std::vector<LiveEffectBundle*> PoisonBundles() const { return BundlesOfType(BundleTypes::Poison); }
    // The first live effect of class T (or a subclass), in bundle then effect order.
    template <class T>
    T* FindIncumbentEffect() const
    {
        for (const std::unique_ptr<LiveEffectBundle>& bundle : instancedBundles)
            for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
                if (T* found = dynamic_cast<T*>(effect.get()))
                    return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindIncumbentEffects() const
    {
        std::vector<T*> all;
        for (const std::unique_ptr<LiveEffectBundle>& bundle : instancedBundles)
            for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
                if (T* found = dynamic_cast<T*>(effect.get()))
                    all.push_back(found);
        return all;
    }
    template <class T>
    void EndIncumbentEffect()
    {
        if (T* effect = FindIncumbentEffect<T>())
        {
            effect->SetRoundsRemaining(0);
            effect->End();
        }
    }
    bool IsEntityImmuneToDisease() const;
    bool IsEntityImmuneToParalysis() const;

    // --- rounds and modifiers (EntityEffectManagerRounds.cpp) ---
    // One magic round (what the broker's round runs).
    void DoMagicRound();
    // One frame's work (what Update runs when the game is being played).
    void FrameStep(float deltaTime);
    void MergeDirectStatMods(std::span<const int32_t> statMods);
    void MergeDirectSkillMods(std::span<const int32_t> skillMods);
    void ClearReadySpellHistory();
    // The wipe of all bundles (death, load, new game).
    void WipeAllBundles();
    void UpdateEntityMods();
    void DoConstantEffects();
    const std::array<int32_t, BaseEntityEffect::resistanceCount>& CombinedResistanceMods() const
    {
        return combinedResistanceMods;
    }
    PassiveSpecialsEffect* GetPassiveSpecialsEffect() const { return passiveSpecialsEffect; }
    void PassiveSpecialsCheck();
    // The player's equipped items whose effects are due to be rolled again
    // (marked by a round 6 game hours after their last roll), by uid.
    const std::vector<uint64_t>& ItemsPendingReroll() const { return itemsPendingReroll; }
    // Rolls the flagged items' effects again: their recastable bundles leave
    // and their reroll payloads run (the end of a sleep or of a time jump).
    void RerollItemEffects();

    // --- ready spell and casting (EntityEffectManagerCasting.cpp) ---
    bool HasReadySpell() const { return readySpell.has_value(); }
    const std::optional<EntityEffectBundle>& ReadySpell() const { return readySpell; }
    void SetReadySpellDirect(std::optional<EntityEffectBundle> spell) { readySpell = std::move(spell); }
    const std::optional<EntityEffectBundle>& LastSpell() const { return lastSpell; }
    bool CastInProgress() const { return castInProgress; }
    bool InstantCast() const { return instantCast; }
    int32_t ReadySpellCastingCost() const { return readySpellCastingCost; }
    bool ReadySpellDoesNotCostSpellPoints() const { return readySpellDoesNotCostSpellPoints; }
    int32_t LastReadySpellCastingCost() const { return lastReadySpellCastingCost; }
    bool SetReadySpell(const EntityEffectBundle& spell, bool noSpellPointCost = false);
    bool SetReadySpell(int32_t classicSpellIndex, bool noSpellPointCost = false);
    void CastReadySpell();
    // The ready spell is dropped and any cast in progress is let go.
    void AbortReadySpell();
    // The hands' release frame: the ready spell leaves.
    void OnReleaseFrame();
    static int32_t GetCastSoundID(ElementTypes elementType);
    void PlayCastSound(KorvanmereEntityBehaviour* casterEntityBehaviour, int32_t castSoundID, bool throttle);
    // A missile of the element at this entity, carrying the bundle; nullptr
    // when the element has no missile template.
    KorvanmereMissile* InstantiateSpellMissile(ElementTypes elementType);
    bool UsePlayerCharacterSkillsForEnemyMagicCost() const { return usePlayerSkillsForEnemyCost; }
    void SetUsePlayerCharacterSkillsForEnemyMagicCost(bool value) { usePlayerSkillsForEnemyCost = value; }
    // The player's input steps of one frame (cast, recast, abort).
    void PlayerCastingStep();

    // --- potions, item payloads, afflictions and cures (EntityEffectManagerPotions.cpp,
    // EntityEffectManagerPayloads.cpp, EntityEffectManagerAfflictions.cpp) ---
    // Drinks a potion: its recipe's effects land on this entity without
    // saving throws or chance rolls. Nothing for none or recipe key 0.
    void DrinkPotion(KorvanmereCoreItem* item);
    // Runs the item's enchantments for the flags (in payload order:
    // Equipped, Held, Unequipped, Used, Strikes, Breaks, MagicRound,
    // RerollEffect); answers the strike's damage after its payloads, never
    // below 0. An enchantment whose key has no template ends the walk.
    int32_t DoItemEnchantmentPayloads(EnchantmentPayloadFlags flags, KorvanmereCoreItem* sourceItem,
                                      ItemCollection* sourceCollection, KorvanmereEntityBehaviour* targetEntity,
                                      int32_t damageIn = 0);
    // Bundles built here (the caller assigns them); the caster is this entity.
    EntityEffectBundle CreatePoison(Poisons poisonType) const;
    EntityEffectBundle CreateDisease(Diseases diseaseType) const;
    EntityEffectBundle CreateDisease(const std::string& key) const;
    EntityEffectBundle CreateVampirismDisease() const;
    // Throws for LycanthropyTypes::None.
    EntityEffectBundle CreateLycanthropyDisease(LycanthropyTypes infectionType) const;
    EntityEffectBundle CreateVampirismCurse() const;
    EntityEffectBundle CreateLycanthropyCurse() const;
    // Every settings field 1 when none are given.
    EntityEffectBundle CreateSpellBundle(const std::string& effectKey, ElementTypes element = ElementTypes::None,
                                         const std::optional<EffectSettings>& effectSettings = std::nullopt) const;
    // Ends each live disease of that classic kind (its bundle goes at the next round).
    void CureDisease(Diseases disease);
    // Remove every Disease (Poison) bundle at once; curses are untouched.
    void CureAllDiseases();
    void CureAllPoisons();
    // Full vitals, then no poison, disease, attribute or skill damage.
    void CureAll();
    // Heals `amount` of the attribute's damage, spread over the live effects in order.
    void HealAttribute(KMCareer::Stats stat, int32_t amount);
    void CureAllAttributes();
    void CureAllSkills();
    bool HasDamagedAttributes() const;
    bool HasDamagedSkills() const;
    // --- concealment broken by an attack (EntityEffectManagerConcealment.cpp) ---
    // Ends the live normal-power chameleon, invisibility and shadow effects
    // of an attacking entity, each kind whose bit it has; the true powers
    // are kept. Nothing for an entity without an effect manager.
    static void BreakNormalPowerConcealmentEffects(KorvanmereEntityBehaviour& entityBehaviour);
    // --- the curses: the live racial override and its cures (EntityEffectManagerCurses.cpp) ---
    RacialOverrideEffect* GetRacialOverrideEffect() const { return racialOverrideEffect; }
    bool HasVampirism() const;
    bool HasLycanthropy() const;
    // None without lycanthropy.
    LycanthropyTypes LycanthropyType() const;
    bool IsTransformedLycanthrope() const;
    // Cures the curse when the entity has it (it leaves at the next round).
    void EndVampirism();
    void EndLycanthropy();
    // --- save data (EntityEffectManagerSave.cpp) ---
    using EffectBundleSaveData_v1 = km::EffectBundleSaveData_v1;
    using EffectSaveData_v1 = km::EffectSaveData_v1;
    // One record per live bundle, in order.
    std::vector<EffectBundleSaveData_v1> GetInstancedBundlesSaveData() const;
    static EffectSaveData_v1 GetEffectSaveData(const BaseEntityEffect& effect);
    // Wipes the live bundles and restores the saved ones without starting
    // anything: no event, no round.
    void RestoreInstancedBundleSaveData(const std::vector<EffectBundleSaveData_v1>& data);

    // The manager on a behaviour's object; nullptr without one.
    static EntityEffectManager* Of(KorvanmereEntityBehaviour& behaviour);
    // The manager of an entity's behaviour, none when it has no behaviour or
    // no manager.
    static EntityEffectManager* Of(KorvanmereEntity& entity);
    // The player's manager, none before the game manager exists.
    static EntityEffectManager* OfPlayer();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int32_t CountOfType(BundleTypes type) const;
    std::vector<LiveEffectBundle*> BundlesOfType(BundleTypes type) const;
    void RemovePendingBundles();
    void QueueRemoval(LiveEffectBundle* bundle);
    bool TryAbsorption(BaseEntityEffect& effect, TargetTypes targetType, int32_t& absorbSpellPointsOut) const;
    // The saved caster: the player, an enemy by load id, or none.
    KorvanmereEntityBehaviour* GetCasterReference(EntityTypes casterEntityType, uint64_t loadID) const;
    // `reflected`: the bundle has been reflected once (by anyone); a
    // reflection sets it.
    bool TryReflection(const EntityEffectBundle& sourceBundle, bool& reflected);
    bool TryResistance(const EntityEffectBundle& sourceBundle);
    bool SilenceCheck();
    void EnemyCastReadySpell();
    void CastNoAnimSpell();
    // CasterOnly lands on this entity; anything else leaves in a missile.
    void Deliver(const EntityEffectBundle& spell);
    void ShowText(const std::string& key, float delay = 1.0f) const;
    void OnEntityDeath();
    void RaiseOnRemoveBundle(LiveEffectBundle* bundle);
    void ClearReadyState();
    // The player's sleep-end and end-of-time-jump handlers (once).
    void SubscribePlayerRerolls();

    std::optional<EntityEffectBundle> readySpell;
    std::optional<EntityEffectBundle> lastSpell;
    bool instantCast = false;
    bool castInProgress = false;
    bool readySpellDoesNotCostSpellPoints = false;
    int32_t readySpellCastingCost = 0;
    int32_t lastReadySpellCastingCost = 0;
    KorvanmereEntityBehaviour* entityBehaviour = nullptr;
    EntityTypes entityType = EntityTypes::None;
    std::vector<std::unique_ptr<LiveEffectBundle>> instancedBundles;
    std::vector<LiveEffectBundle*> bundlesToRemove;
    // The round's walk copy, reused so catch-up rounds allocate nothing.
    std::vector<LiveEffectBundle*> roundScratch;
    // The held-item bundle of one enchantment (payload Held).
    void StartHeldItem(KorvanmereCoreItem* sourceItem, const EnchantmentSettings& enchantment,
                       const km::EnchantmentParam& param);
    // A bundle of this entity's with one effect entry.
    EntityEffectBundle SingleEffectBundle(BundleTypes type, const std::string& key,
                                          const EffectSettings& settings = EffectSettings{}) const;

    // The equipped items whose bundles acted in this round (one payload each).
    std::vector<KorvanmereCoreItem*> activeMagicItemsInRound;
    // Held by uid: the item itself is looked up among the live bundles when
    // the reroll comes, so an item dropped meanwhile is never touched.
    std::vector<uint64_t> itemsPendingReroll;
    bool wipeAllBundles = false;
    float timeLastCastSoundPlayed = -1000.0f;
    std::array<int32_t, BaseEntityEffect::statCount> directStatMods{};
    std::array<int32_t, BaseEntityEffect::skillCount> directSkillMods{};
    std::array<int32_t, BaseEntityEffect::statCount> combinedStatMods{};
    std::array<int32_t, BaseEntityEffect::statCount> combinedStatMaxMods{};
    std::array<int32_t, BaseEntityEffect::skillCount> combinedSkillMods{};
    std::array<int32_t, BaseEntityEffect::resistanceCount> combinedResistanceMods{};
    float refreshModsTimer = 0.0f;
    PassiveSpecialsEffect* passiveSpecialsEffect = nullptr;
    // The live curse (inside one of the live bundles), or nullptr.
    RacialOverrideEffect* racialOverrideEffect = nullptr;
    // A magic round is walking the bundles: cures queue their removals
    // (a curse given during the walk cures the infection being walked).
    bool walkingRound = false;
    bool usePlayerSkillsForEnemyCost = true;

    Event<LiveEffectBundle*> onAssignBundle;
    Event<LiveEffectBundle*> onRemoveBundle;
    Event<> onAddIncumbentState;
    Event<const EntityEffectBundle&> onNewReadySpell;
    Event<const EntityEffectBundle&> onCastReadySpell;

    Connection magicRound;
    Connection startLoad;
    Connection newGame;
    Connection death;
    Connection releaseFrame;
    Connection sleepEnd;
    Connection syntheticTimeEnd;
    bool deathSubscribed = false;
};

} // namespace km
