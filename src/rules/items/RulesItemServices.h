/*
 * Gives scene code one interface through which to make, query and change items without knowing the
 * rules' item classes. The class declares no data members of its own, so a call depends on its
 * arguments and on what the rules hold elsewhere, not on earlier calls through this object. The
 * Create calls hand back items, while the Apply and Set calls change an item the caller already
 * has, so creation comes first.
 */
#pragma once

#include "scene/GameRulesServices.h"

namespace km {

// The rules' items as scene code uses them: collections of the rules' own
// kind, the catalogue's kinds and rarities, the item factory and the loot
// tables (for the player GameRulesServices gives; no loot without one).
class RulesItemServices : public IItemServices
{
public:
    // The one the game registers.
    static RulesItemServices& Instance();

    // The caller owns the returned collection.
    std::unique_ptr<ContainerItems> CreateCollection() override;
    std::vector<int32_t> GetEnumArray(ItemGroups group) override;
    // Takes the position within the group, whereas GetCustomTemplateRarity takes a template index
    // and no group.
    int32_t GetTemplateRarity(ItemGroups group, int32_t groupIndex) override;
    std::vector<int32_t> GetCustomItemsForGroup(ItemGroups group) override;
    int32_t GetCustomTemplateRarity(int32_t templateIndex) override;

    ContainerItemPtr CreateItem(ItemGroups group, int32_t templateIndex) override;
    ContainerItemPtr CreateArmor(Genders gender, Races race, int32_t armor, int32_t material, int32_t variant) override;
    ContainerItemPtr CreateWeapon(int32_t weapon, int32_t material) override;
    ContainerItemPtr CreateRandomMagicItem(int32_t level, Genders gender, Races race) override;
    ContainerItemPtr CreateMensClothing(int32_t item, Races race, int32_t variant, int32_t dye) override;
    ContainerItemPtr CreateWomensClothing(int32_t item, Races race, int32_t variant, int32_t dye) override;
    int32_t RandomClothingDye() override;
    ContainerItemPtr CreateRandomBook() override;
    ContainerItemPtr CreateRandomArmor(int32_t level, Genders gender, Races race) override;
    ContainerItemPtr CreateRandomWeapon(int32_t level) override;
    ContainerItemPtr CreateRandomClothing(Genders gender, Races race) override;
    ContainerItemPtr CreateRandomPotion(int32_t stackSize) override;
    // Changes the given item in place and returns nothing, so pointers to that item see the new
    // settings.
    void ApplyArmorSettings(ContainerItem& item, Genders gender, Races race, int32_t material,
                            int32_t variant) override;
    void ApplyWeaponMaterial(ContainerItem& item, int32_t material) override;
    int32_t RandomMaterial(int32_t level) override;
    int32_t RandomArmorMaterial(int32_t level) override;

    bool IsOfTemplate(const ContainerItem& item, ItemGroups group, int32_t templateIndex) override;
    void SetStackCount(ContainerItem& item, int32_t count) override;
    void SetPotionRecipeKey(ContainerItem& item, int32_t key) override;
    std::vector<int32_t> ClassicRecipeKeys() override;

    // The table is chosen by its key, and the result is a list of item pointers rather than a
    // collection.
    std::vector<ContainerItemPtr> GenerateRandomLoot(const std::string& lootTableKey) override;
};

} // namespace km
