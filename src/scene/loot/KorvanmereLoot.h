#pragma once

#include "engine/scene/Component.h"
#include "scene/DiscoveredBuilding.h"
#include "scene/loot/ContainerItems.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km {

class KorvanmereDateTime;

// A container of items in the world: random treasure, a corpse, dropped
// loot, shop shelves or a house's cupboards. It registers as loot at
// creation. Shop shelves and house containers are filled when opened, at
// most once per game day; the loot operations fill treasure and enemy loot.
class KorvanmereLoot : public Component
{
public:
    enum class LootContainerTypes : int32_t
    {
        Nothing = 0,
        RandomTreasure = 1,
        CorpseMarker = 2,
        DroppedLoot = 3,
        ShopShelves = 4,
        HouseContainers = 5,
    };

    enum class InventoryContainerImages : int32_t
    {
        Corpse1 = 0,
        Corpse2 = 1,
        Ground = 2,
        Wagon = 3,
        Shelves = 4,
        Chest = 5,
        Merchant = 6,
        Anvil = 7,
        Magic = 8,
        Backpack = 9,
        Corpse3 = 10,
    };

    enum class WorldContexts : int32_t
    {
        Nothing = 0,
        Exterior = 1,
        Interior = 2,
        Dungeon = 3,
    };

    WorldContexts WorldContext = WorldContexts::Nothing;
    LootContainerTypes ContainerType = LootContainerTypes::Nothing;
    InventoryContainerImages ContainerImage = InventoryContainerImages::Chest;
    std::string entityName;
    int32_t TextureArchive = 0;
    int32_t TextureRecord = 0;
    bool playerOwned = false;
    bool houseOwned = false;
    bool customDrop = false;
    bool isEnemyClass = false;
    int32_t stockedDate = 0;
    uint64_t corpseQuestUID = 0;

    KorvanmereLoot();
    // A copy (of a container template) takes the settings; its items start empty.
    KorvanmereLoot(const KorvanmereLoot& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereLoot>(*this); }

    uint64_t LoadID() const { return loadID; }
    void SetLoadID(uint64_t value) { loadID = value; }
    ContainerItems& Items() { return *items; }
    const ContainerItems& Items() const { return *items; }

    // Year × 1000 + day of year.
    static int32_t CreateStockedDate(KorvanmereDateTime& date);
    // The stock date of the world clock's today (0 without a content root).
    static int32_t TodayStockedDate();

    static void GenerateItems(const std::string& lootTableKey, ContainerItems& collection);
    static void RandomlyAddMap(int32_t chance, ContainerItems& collection);
    static void RandomlyAddPotion(int32_t chance, ContainerItems& collection);
    static void RandomlyAddPotionRecipe(int32_t chance, ContainerItems& collection);

    // Shop shelves and house containers restock when opened on a later
    // game day than their last stocking.
    bool IsStockDue() const { return stockedDate < TodayStockedDate(); }

    // Restock from the building the player is in; the whole contents change.
    void StockShopShelf(const DiscoveredBuilding& buildingData);
    void StockHouseContainer(const DiscoveredBuilding& buildingData);

    // Hooks of the inventory window; they do nothing.
    void OnInventoryOpen() {}
    void OnInventoryClose() {}

protected:
    void Awake() override;
    void Update() override;

private:
    uint64_t loadID = 0;
    std::unique_ptr<ContainerItems> items;
};

} // namespace km
