#pragma once

#include "classic_data/character/Genders.h"
#include "classic_data/character/Races.h"
#include "classic_data/tables/KMCareer.h"
#include "classic_data/tables/WeaponMaterialTypes.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "rules/entity/Careers.h"
#include "rules/entity/KorvanmereResistances.h"
#include "rules/entity/KorvanmereSkills.h"
#include "rules/entity/KorvanmereStats.h"
#include "rules/entity/MobileTeams.h"
#include "rules/entity/WorldContext.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/ItemEquipTable.h"
#include "rules/records/EffectBundleSettings.h"
#include "sound/SoundClips.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace km {

class KorvanmereCoreItem;
class KorvanmereEntityBehaviour;

// Bit flags of an entity's magical concealment: invisibility, chameleon
// and shadow, each by normal or by true power.
enum class MagicalConcealmentFlags : int32_t
{
    None = 0,
    InvisibleNormal = 1,
    InvisibleTrue = 2,
    BlendingNormal = 4,
    BlendingTrue = 8,
    ShadeNormal = 16,
    ShadeTrue = 32,
};

constexpr MagicalConcealmentFlags operator|(MagicalConcealmentFlags a, MagicalConcealmentFlags b)
{
    return static_cast<MagicalConcealmentFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// The rules model of every living thing: the player, monsters and class
// enemies, town civilians. It holds the career, name, level, gender,
// attributes, skills and resistances, the carried items and the 27-slot
// equip table, the vitals (health, fatigue in 64ths of a point, magicka)
// and breath, the armour value of each of the seven body parts, resistance
// flags and chances, the spellbook, and the flags and modifiers that magic
// effects set each frame (ClearConstantEffects clears them first). It
// raises OnDeath, OnExhausted and OnMagickaDepleted each time a vital is set
// to 0 or less (subscribers tolerate repeats) unless quiesced, and loads
// career templates from the classic class and monster files.
//
// An entity is a plain object: its scene component (KorvanmereEntityBehaviour)
// carries it. Every new game and every load start resets it (effects
// cleared, then SetEntityDefaults); the subscriptions end with the entity.
// Subclasses give SetEntityDefaults and may override the vitals' setters,
// TallySkill, FixedStepUpdate, Update and ClearConstantEffects (calling the
// base first). Main thread only.
class KorvanmereEntity
{
public:
    static constexpr int32_t NumberBodyParts = 7;
    // Fatigue is held in 64ths of a point.
    static constexpr int32_t FatigueMultiplier = 64;

    explicit KorvanmereEntity(KorvanmereEntityBehaviour* entityBehaviour);
    virtual ~KorvanmereEntity();
    KorvanmereEntity(const KorvanmereEntity&) = delete;
    KorvanmereEntity& operator=(const KorvanmereEntity&) = delete;

    // --- overridable operations ---

    // The subclass's real values (career, vitals, items ...).
    virtual void SetEntityDefaults() = 0;
    // Store the vital (restore mode stores it unclamped) and answer it; a
    // value of 0 or less raises the vital's event, which may change it.
    virtual int32_t SetHealth(int32_t amount, bool restoreMode = false);
    virtual int32_t SetFatigue(int32_t amount, bool restoreMode = false);
    virtual int32_t SetMagicka(int32_t amount, bool restoreMode = false);
    // Clamped to 0 .. MaxBreath; no event.
    virtual int32_t SetBreath(int32_t amount);
    virtual void TallySkill(KMCareer::Skills /*skill*/, int16_t /*amount*/) {}
    virtual void FixedStepUpdate() {}
    virtual void Update(KorvanmereEntityBehaviour* /*sender*/) {}
    // Clears every effect-driven flag, modifier, concealment, resistance
    // flag and chance and the health limiter (not the records' modifiers).
    virtual void ClearConstantEffects();
    // ClearConstantEffects, then SetEntityDefaults.
    void ResetEntityState();

    // --- plain properties ---

    KorvanmereEntityBehaviour* EntityBehaviour() const { return entityBehaviour; }
    km::WorldContext WorldContext() const { return worldContext; }
    void SetWorldContext(km::WorldContext value) { worldContext = value; }
    Genders Gender() const { return gender; }
    void SetGender(Genders value) { gender = value; }
    KMCareer& Career() { return career; }
    const KMCareer& Career() const { return career; }
    void SetCareer(KMCareer value) { career = std::move(value); }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int32_t Level() const { return level; }
    void SetLevel(int32_t value) { level = value; }
    WeaponMaterialTypes MinMetalToHit() const { return minMetalToHit; }
    void SetMinMetalToHit(WeaponMaterialTypes value) { minMetalToHit = value; }
    // The armour value of each body part (indexed by BodyParts): 100 is
    // unarmoured, each worn piece lowers its parts.
    std::array<int8_t, NumberBodyParts>& ArmorValues() { return armorValues; }
    const std::array<int8_t, NumberBodyParts>& ArmorValues() const { return armorValues; }
    MobileTeams Team() const { return team; }
    void SetTeam(MobileTeams value) { team = value; }
    // While set, the vitals' events are not raised.
    bool Quiesce() const { return quiesce; }
    void SetQuiesce(bool value) { quiesce = value; }

    // The entity's own records; setting copies the permanent values in.
    KorvanmereStats& Stats() { return stats; }
    const KorvanmereStats& Stats() const { return stats; }
    void SetStats(const KorvanmereStats& value) { stats.Copy(value); }
    KorvanmereSkills& Skills() { return skills; }
    const KorvanmereSkills& Skills() const { return skills; }
    void SetSkills(const KorvanmereSkills& value) { skills.Copy(value); }
    KorvanmereResistances& Resistances() { return resistances; }
    const KorvanmereResistances& Resistances() const { return resistances; }
    void SetResistances(const KorvanmereResistances& value) { resistances.Copy(value); }
    // The carried items; setting replaces them by copies of the given ones.
    ItemCollection& Items() { return items; }
    const ItemCollection& Items() const { return items; }
    void SetItems(const ItemCollection& value) { items.ReplaceAll(&value); }
    km::ItemEquipTable& ItemEquipTable() { return equipTable; }
    const km::ItemEquipTable& ItemEquipTable() const { return equipTable; }

    // --- vitals ---

    // The limiter when it is set and lower, else the stored maximum.
    int32_t MaxHealth() const;
    void SetMaxHealth(int32_t value) { maxHealth = value; }
    int32_t GetMaxHealth() const { return MaxHealth(); }
    int32_t RawMaxHealth() const { return maxHealth; }
    int32_t GetRawMaxHealth() const { return maxHealth; }
    int32_t CurrentHealth() const { return currentHealth; }
    void SetCurrentHealth(int32_t value) { SetHealth(value, false); }
    int32_t GetCurrentHealth() const { return currentHealth; }
    float CurrentHealthPercent() const;
    // (live Strength + live Endurance) x 64.
    int32_t MaxFatigue() const;
    int32_t CurrentFatigue() const { return currentFatigue; }
    void SetCurrentFatigue(int32_t value) { SetFatigue(value, false); }
    int32_t GetCurrentFatigue() const { return currentFatigue; }
    // The player's entity has its spell points from its career and live
    // Intelligence; every other entity the stored maximum.
    int32_t RawMaxMagicka() const;
    int32_t GetRawMaxMagicka() const { return RawMaxMagicka(); }
    // The raw maximum plus the effects' modifier, not below 0.
    int32_t MaxMagicka() const;
    void SetMaxMagicka(int32_t value) { maxMagicka = value; }
    int32_t GetMaxMagicka() const { return MaxMagicka(); }
    int32_t CurrentMagicka() const { return currentMagicka; }
    void SetCurrentMagicka(int32_t value) { SetMagicka(value, false); }
    int32_t GetCurrentMagicka() const { return currentMagicka; }
    // Live Endurance / 2.
    int32_t MaxBreath() const;
    int32_t CurrentBreath() const { return currentBreath; }
    void SetCurrentBreath(int32_t value) { SetBreath(value); }

    int32_t IncreaseHealth(int32_t amount) { return SetHealth(currentHealth + amount, false); }
    // A live shield (magic) takes the damage first.
    int32_t DecreaseHealth(int32_t amount);
    // With `assignMultiplier` the amount is in whole points (x 64).
    int32_t IncreaseFatigue(int32_t amount, bool assignMultiplier = false);
    int32_t DecreaseFatigue(int32_t amount, bool assignMultiplier = false);
    int32_t IncreaseMagicka(int32_t amount) { return SetMagicka(currentMagicka + amount, false); }
    int32_t DecreaseMagicka(int32_t amount) { return SetMagicka(currentMagicka - amount, false); }
    // All three vitals to their maximums, without events.
    void FillVitalSigns();

    Event<KorvanmereEntity&>& OnDeath() { return onDeath; }
    Event<KorvanmereEntity&>& OnExhausted() { return onExhausted; }
    Event<KorvanmereEntity&>& OnMagickaDepleted() { return onMagickaDepleted; }
    void RaiseOnDeathEvent();
    void RaiseOnExhaustedEvent();
    void RaiseOnMagickaDepletedEvent();

    // --- derived rules values (formulas of the live attributes) ---

    int32_t DamageModifier() const;
    int32_t MagicResist() const;
    int32_t ToHitModifier() const;
    int32_t HitPointsModifier() const;
    int32_t HealingRateModifier() const;
    // The Strength's encumbrance, raised by the weight-allowance multiplier.
    int32_t MaxEncumbrance() const;
    int32_t GetMaxEncumbrance() const { return MaxEncumbrance(); }

    // --- effect-driven state (cleared every frame, set again by effects) ---

    // True when paralysed and not immune.
    bool IsParalyzed() const { return isParalyzed && !isImmuneToParalysis; }
    void SetIsParalyzed(bool value) { isParalyzed = value; }
    bool IsImmuneToParalysis() const { return isImmuneToParalysis; }
    void SetIsImmuneToParalysis(bool value) { isImmuneToParalysis = value; }
    bool IsImmuneToDisease() const { return isImmuneToDisease; }
    void SetIsImmuneToDisease(bool value) { isImmuneToDisease = value; }
    bool IsSilenced() const { return isSilenced; }
    void SetIsSilenced(bool value) { isSilenced = value; }
    bool IsWaterWalking() const { return isWaterWalking; }
    void SetIsWaterWalking(bool value) { isWaterWalking = value; }
    bool IsWaterBreathing() const { return isWaterBreathing; }
    void SetIsWaterBreathing(bool value) { isWaterBreathing = value; }
    km::MagicalConcealmentFlags MagicalConcealmentFlags() const { return concealmentFlags; }
    void SetMagicalConcealmentFlags(km::MagicalConcealmentFlags value) { concealmentFlags = value; }
    bool IsEnhancedClimbing() const { return isEnhancedClimbing; }
    void SetIsEnhancedClimbing(bool value) { isEnhancedClimbing = value; }
    bool IsEnhancedJumping() const { return isEnhancedJumping; }
    void SetIsEnhancedJumping(bool value) { isEnhancedJumping = value; }
    bool IsSlowFalling() const { return isSlowFalling; }
    void SetIsSlowFalling(bool value) { isSlowFalling = value; }
    bool IsAbsorbingSpells() const { return isAbsorbingSpells; }
    void SetIsAbsorbingSpells(bool value) { isAbsorbingSpells = value; }
    int32_t MaxMagickaModifier() const { return maxMagickaModifier; }
    int32_t MaxHealthLimiter() const { return maxHealthLimiter; }
    float IncreasedWeightAllowanceMultiplier() const { return increasedWeightAllowanceMultiplier; }
    int32_t IncreasedArmorValueModifier() const { return increasedArmorValueModifier; }
    int32_t DecreasedArmorValueModifier() const { return decreasedArmorValueModifier; }
    int32_t ChanceToHitModifier() const { return chanceToHitModifier; }
    bool ImprovedAcuteHearing() const { return improvedAcuteHearing; }
    void SetImprovedAcuteHearing(bool value) { improvedAcuteHearing = value; }
    bool ImprovedAthleticism() const { return improvedAthleticism; }
    void SetImprovedAthleticism(bool value) { improvedAthleticism = value; }
    bool ImprovedAdrenalineRush() const { return improvedAdrenalineRush; }
    void SetImprovedAdrenalineRush(bool value) { improvedAdrenalineRush = value; }

    bool IsResistingFire() const { return resistanceFlags[0]; }
    void SetIsResistingFire(bool value) { resistanceFlags[0] = value; }
    bool IsResistingFrost() const { return resistanceFlags[1]; }
    void SetIsResistingFrost(bool value) { resistanceFlags[1] = value; }
    bool IsResistingDiseaseOrPoison() const { return resistanceFlags[2]; }
    void SetIsResistingDiseaseOrPoison(bool value) { resistanceFlags[2] = value; }
    bool IsResistingShock() const { return resistanceFlags[3]; }
    void SetIsResistingShock(bool value) { resistanceFlags[3] = value; }
    bool IsResistingMagic() const { return resistanceFlags[4]; }
    void SetIsResistingMagic(bool value) { resistanceFlags[4] = value; }

    // Concealment by kind, by power, and "every given flag is set".
    bool IsInvisible() const;
    bool IsBlending() const;
    bool IsAShade() const;
    bool IsMagicallyConcealed() const { return concealmentFlags != km::MagicalConcealmentFlags::None; }
    bool IsMagicallyConcealedNormalPower() const;
    bool IsMagicallyConcealedTruePower() const;
    bool HasConcealment(km::MagicalConcealmentFlags flags) const;

    // Both add the amount.
    void ChangeMaxMagickaModifier(int32_t amount) { maxMagickaModifier += amount; }
    void ChangeChanceToHitModifier(int32_t amount) { chanceToHitModifier += amount; }
    // Keeps the greater value.
    void SetIncreasedWeightAllowanceMultiplier(float amount);
    // Keeps the lesser value (strengthened armour is negative: the strongest wins).
    void SetIncreasedArmorValueModifier(int32_t amount);
    // Adds the amount, so weakened armour (+5) and the bad-reactions side
    // effect (-5) both count.
    void SetDecreasedArmorValueModifier(int32_t amount) { decreasedArmorValueModifier += amount; }
    // A lower limit (or the first) takes hold, and health above it drops to it.
    void SetMaxHealthLimiter(int32_t amount);
    // Elements 0 to 4 (KMCareer::Elements); others are ignored (false, 0).
    void SetResistanceFlag(KMCareer::Elements element, bool value);
    bool HasResistanceFlag(KMCareer::Elements element) const;
    int32_t GetResistanceChance(KMCareer::Elements element) const;
    void RaiseResistanceChance(KMCareer::Elements element, int32_t value);

    // --- career skills ---

    std::vector<KMCareer::Skills> GetPrimarySkills() const;
    std::vector<KMCareer::Skills> GetMajorSkills() const;
    std::vector<KMCareer::Skills> GetMinorSkills() const;
    // Every skill, ascending, in none of the three lists.
    std::vector<KMCareer::Skills> GetMiscSkills() const;

    // --- armour ---

    // Lowers (equipping) or gives back the armour values of the body parts
    // the piece covers: 5 x its material value for armour and boots, 5 x its
    // shield value on each part a shield covers (8-bit arithmetic).
    void UpdateEquippedArmorValues(const KorvanmereCoreItem& armor, bool equipping);

    // --- spellbook ---

    int32_t SpellbookCount() const { return static_cast<int32_t>(spellbook.size()); }
    // A copy of the spell; false and an empty record outside the book.
    bool GetSpell(int32_t index, EffectBundleSettings& spell) const;
    std::vector<EffectBundleSettings> GetSpells() const { return spellbook; }
    // Indexes outside the book change nothing.
    void SetSpell(int32_t index, const EffectBundleSettings& spell);
    void AddSpell(const EffectBundleSettings& spell) { spellbook.push_back(spell); }
    void DeleteSpell(int32_t index);
    // Removes every spell whose tag equals `tag`.
    void DeleteTaggedSpells(const std::string& tag);
    void SwapSpells(int32_t indexA, int32_t indexB);
    // Stable sorts by name, and by spell-point cost.
    void SortSpellsAlpha();
    void SortSpellsPointCost();
    // The save form (the player's record holds it).
    std::vector<EffectBundleSettings> SerializeSpellbook() const { return spellbook; }
    // Takes the spells in order (an older spell's classic icon index moves
    // into its icon); none leaves the book empty.
    void DeserializeSpellbook(std::vector<EffectBundleSettings>* otherSpellbook);

    // --- career templates and sounds ---

    // Careers mods registered by enemy id.
    static std::map<int32_t, KMCareer>& CustomCareerTemplates();
    // The career of "CLASSnn.CFG" in the classic data folder; none when it
    // does not load.
    static std::optional<KMCareer> GetClassCareerTemplate(ClassCareers career);
    // The monster's career from "MONSTER.BSA"; none when the archive has no
    // record of it. A missing archive throws std::runtime_error("Could not
    // load MONSTER.BSA").
    static std::optional<KMCareer> GetMonsterCareerTemplate(MonsterCareers career);
    static void RegisterCustomCareerTemplate(int32_t enemyId, KMCareer career);
    static std::optional<KMCareer> GetCustomCareerTemplate(int32_t enemyId);
    // Class enemies (128 to 146) have bit 7 set.
    static bool IsClassEnemyId(int32_t enemyId) { return (enemyId & 0x80) != 0; }
    // A race's attack and pain cries (the player's racial form may have its
    // own attack cry); None for a race without them.
    static SoundClips GetRaceGenderAttackSound(Races race, Genders gender, bool isPlayerAttack);
    static SoundClips GetRaceGenderPainSound(Races race, Genders gender, bool heavyDamage);

    // The player's entity; none until the player's entity arrives.
    static KorvanmereEntity* PlayersEntity();
    // Forgets the registered careers (used between tests).
    static void ResetStatics();

protected:
    // A stored vital: restore mode takes it unclamped; 0 or less raises the
    // event (unless quiesced or `raise` is false) and answers what the
    // handlers left.
    int32_t SetVital(int32_t& current, int32_t amount, int32_t maximum, bool restoreMode,
                     Event<KorvanmereEntity&>& event, bool raise);

    KorvanmereEntityBehaviour* entityBehaviour = nullptr;
    Genders gender = Genders::Male;
    KMCareer career;
    std::string name;
    int32_t level = 0;
    KorvanmereStats stats;
    KorvanmereSkills skills;
    KorvanmereResistances resistances;
    ItemCollection items;
    km::ItemEquipTable equipTable;
    km::WorldContext worldContext = km::WorldContext::Nothing;
    int32_t maxHealth = 0;
    int32_t currentHealth = 0;
    int32_t currentFatigue = 0;
    int32_t currentMagicka = 0;
    int32_t maxMagicka = 0;
    int32_t currentBreath = 0;
    WeaponMaterialTypes minMetalToHit = WeaponMaterialTypes::None;
    std::array<int8_t, NumberBodyParts> armorValues{};
    MobileTeams team = MobileTeams::PlayerEnemy;
    bool quiesce = false;
    bool isParalyzed = false;
    std::array<bool, 5> resistanceFlags{};
    std::array<int32_t, 5> resistanceChances{};
    std::vector<EffectBundleSettings> spellbook;

private:
    bool isImmuneToParalysis = false;
    bool isImmuneToDisease = false;
    bool isSilenced = false;
    bool isWaterWalking = false;
    bool isWaterBreathing = false;
    km::MagicalConcealmentFlags concealmentFlags = km::MagicalConcealmentFlags::None;
    bool isEnhancedClimbing = false;
    bool isEnhancedJumping = false;
    bool isSlowFalling = false;
    bool isAbsorbingSpells = false;
    int32_t maxMagickaModifier = 0;
    int32_t maxHealthLimiter = 0;
    float increasedWeightAllowanceMultiplier = 0.0f;
    int32_t increasedArmorValueModifier = 0;
    int32_t decreasedArmorValueModifier = 0;
    int32_t chanceToHitModifier = 0;
    bool improvedAcuteHearing = false;
    bool improvedAthleticism = false;
    bool improvedAdrenalineRush = false;

    Event<KorvanmereEntity&> onDeath;
    Event<KorvanmereEntity&> onExhausted;
    Event<KorvanmereEntity&> onMagickaDepleted;
    Connection newGameConnection;
    Connection startLoadConnection;
};

} // namespace km
