#pragma once

#include "classic_data/character/Genders.h"
#include "classic_data/character/Races.h"
#include "classic_data/tables/KMCareer.h"
#include "scene/loot/ContainerItems.h"
#include "scene/loot/ItemGroups.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km {

class HookLedger;

// The player's entity as scene code uses it.
class IPlayerEntity
{
public:
    virtual ~IPlayerEntity() = default;

    virtual int32_t Level() const = 0;
    virtual Genders Gender() const = 0;
    virtual Races Race() const = 0;
    // The race the character was born with (never a vampire or werebeast
    // form); items are made for it.
    virtual Races BirthRace() const { return Race(); }
    // Permanent value plus live modifier.
    virtual int16_t GetLiveSkillValue(KMCareer::Skills skill) const = 0;
    // Exercises a skill.
    virtual void TallySkill(KMCareer::Skills skill, int16_t amount) = 0;
    virtual void DecreaseMagicka(int32_t amount) = 0;
    // Sets a quest global variable by number.
    virtual void SetGlobalVar(int32_t number, bool value) = 0;
    // The career's acute-hearing advantage, and its improved form.
    virtual bool AcuteHearing() const = 0;
    virtual bool ImprovedAcuteHearing() const = 0;

    // --- what the player's motors read and change ---
    // The Speed attribute with its live modifier.
    virtual int32_t LiveSpeed() const = 0;
    virtual int32_t CurrentHealth() const = 0;
    virtual int32_t MaxHealth() const = 0;
    // Lowers health by the amount (shields absorb first); at 0 the player
    // dies. Returns the health left.
    virtual int32_t DecreaseHealth(int32_t amount) = 0;
    // Sets health (0 kills); returns the health set.
    virtual int32_t SetHealth(int32_t amount, bool restoreMode = false) = 0;
    // Flags that effects set.
    virtual bool IsParalyzed() const = 0;
    virtual bool IsWaterWalking() const = 0;
    virtual bool IsSlowFalling() const = 0;
    virtual bool IsEnhancedJumping() const = 0;
    // Doubles the climbing speed.
    virtual bool IsEnhancedClimbing() const = 0;
    virtual bool ImprovedAthleticism() const = 0;
    // The career's athleticism advantage.
    virtual bool Athleticism() const = 0;
    // Kilograms: the items plus 0.0025 per gold piece.
    virtual float CarriedWeight() const = 0;
    virtual bool GodMode() const = 0;
    virtual bool NoClipMode() const = 0;
    // The player carries an item of the template (a horse, a cart).
    virtual bool HasItem(ItemGroups group, int32_t templateIndex) const
    {
        (void)group;
        (void)templateIndex;
        return false;
    }
    // The classic sound of the player's cry of pain (the heavy one for a
    // hard blow); -1 for none.
    virtual int32_t PainSound(bool heavyDamage) const
    {
        (void)heavyDamage;
        return -1;
    }
    // A racial form that keeps the optional combat voices quiet is worn.
    virtual bool SuppressesCombatVoices() const { return false; }

    // --- what the HUD reads ---
    virtual int32_t CurrentFatigue() const = 0;
    virtual int32_t MaxFatigue() const = 0;
    virtual int32_t CurrentMagicka() const = 0;
    virtual int32_t MaxMagicka() const = 0;
    virtual int32_t CurrentBreath() const = 0;
    // Live Endurance / 2.
    virtual int32_t MaxBreath() const = 0;
    // The Endurance attribute with its live modifier.
    virtual int32_t LiveEndurance() const = 0;
    // The record of the player's head picture in the race's heads file.
    virtual int32_t FaceIndex() const = 0;
};

// The item catalogue, builders and loot tables as the containers use them.
// Item kinds, materials, dyes and variants are the game rules' own numbers.
class IItemServices
{
public:
    virtual ~IItemServices() = default;

    // A new, empty item collection of the rules' own kind.
    virtual std::unique_ptr<ContainerItems> CreateCollection() = 0;

    // The item kinds of a group, in enumeration order (template indices).
    virtual std::vector<int32_t> GetEnumArray(ItemGroups group) = 0;
    // The rarity (1 to 20) of the j-th template of a group.
    virtual int32_t GetTemplateRarity(ItemGroups group, int32_t groupIndex) = 0;
    // Template indices of mod-registered items of a group, and the rarity
    // of such a template.
    virtual std::vector<int32_t> GetCustomItemsForGroup(ItemGroups group) = 0;
    virtual int32_t GetCustomTemplateRarity(int32_t templateIndex) = 0;

    virtual ContainerItemPtr CreateItem(ItemGroups group, int32_t templateIndex) = 0;
    virtual ContainerItemPtr CreateArmor(Genders gender, Races race, int32_t armor, int32_t material,
                                         int32_t variant) = 0;
    virtual ContainerItemPtr CreateWeapon(int32_t weapon, int32_t material) = 0;
    virtual ContainerItemPtr CreateRandomMagicItem(int32_t level, Genders gender, Races race) = 0;
    virtual ContainerItemPtr CreateMensClothing(int32_t item, Races race, int32_t variant, int32_t dye) = 0;
    virtual ContainerItemPtr CreateWomensClothing(int32_t item, Races race, int32_t variant, int32_t dye) = 0;
    virtual int32_t RandomClothingDye() = 0;
    virtual ContainerItemPtr CreateRandomBook() = 0;
    virtual ContainerItemPtr CreateRandomArmor(int32_t level, Genders gender, Races race) = 0;
    virtual ContainerItemPtr CreateRandomWeapon(int32_t level) = 0;
    virtual ContainerItemPtr CreateRandomClothing(Genders gender, Races race) = 0;
    virtual ContainerItemPtr CreateRandomPotion(int32_t stackSize) = 0;
    virtual void ApplyArmorSettings(ContainerItem& item, Genders gender, Races race, int32_t material,
                                    int32_t variant) = 0;
    virtual void ApplyWeaponMaterial(ContainerItem& item, int32_t material) = 0;
    virtual int32_t RandomMaterial(int32_t level) = 0;
    virtual int32_t RandomArmorMaterial(int32_t level) = 0;

    virtual bool IsOfTemplate(const ContainerItem& item, ItemGroups group, int32_t templateIndex) = 0;
    virtual void SetStackCount(ContainerItem& item, int32_t count) = 0;
    virtual void SetPotionRecipeKey(ContainerItem& item, int32_t key) = 0;
    // The classic potion recipes' keys.
    virtual std::vector<int32_t> ClassicRecipeKeys() = 0;

    // Random loot of the loot tables' chance row of a key for the player.
    virtual std::vector<ContainerItemPtr> GenerateRandomLoot(const std::string& lootTableKey) = 0;
};

// What scene code asks of the game rules above it: the player's entity,
// the items and the lockpicking formula. The rules register their part at
// start-up; with nothing registered there is no player entity (actions and
// doors that need it log "Failed to get Player or Player entity"), no item
// can be made (containers stay empty) and the lockpicking chance is the
// classic formula.
struct GameRulesServices
{
    static std::function<IPlayerEntity*()> PlayerEntitySource;
    static std::function<IItemServices*()> ItemServicesSource;
    // A mod's replacement of the interior lockpicking chance.
    static std::function<int32_t(int32_t level, int32_t lockValue, int32_t lockpickingSkill)>
        InteriorLockpickingChanceOverride;

    // nullptr without one.
    static IPlayerEntity* Player();
    static IItemServices* Items();
    // The override, else skill + 5 x level - 5 x lock value within 5..95.
    static int32_t CalculateInteriorLockpickingChance(int32_t level, int32_t lockValue, int32_t lockpickingSkill);

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
