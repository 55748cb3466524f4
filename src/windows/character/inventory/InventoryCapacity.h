#pragma once

#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"

#include <cstdint>
#include <memory>

namespace km {

class PlayerEntity;

// How much of a stack fits on the player or the wagon, in whole weight
// units of one gold piece (0.0025 kg, 400 to the kilogram). Capacities,
// loads and unit weights are each turned into units once before they are
// compared, so rounding never accumulates per item.
namespace InventoryCapacity {

constexpr float unitsPerKg = 400.0f;
constexpr float goldPieceWeightInKg = 0.0025f;

// Kilograms to units: multiplied in single precision, halves rounded to the
// even neighbour (0.00375 kg is 2 units, and so is 0.00625 kg).
int32_t WeightInGPUnits(float weight);

// How many of `unitsAvailable` fit into what is left of the capacity. An
// item under one unit always fits whole; an overloaded carrier gets 0 or a
// negative answer (the division truncates toward zero).
int32_t ComputeCanHoldAmount(int32_t unitsAvailable, float unitWeightInKg, float capacityInKg, float loadInKg);

// The item's stack against a carrier of that capacity and load. Below 1
// means nothing moves; the window then tells the player why.
int32_t CanHoldAmount(const KorvanmereCoreItem& item, int32_t capacityInKg, float loadInKg);

} // namespace InventoryCapacity

// What the inventory counts as theft: the shelf of a closed shop (items
// missing at closing raise the thieves' tally) and a house container (what
// was taken goes into a basket; closing with a full basket is a theft
// attempt that may bring the watch). The window calls these at push, on
// each transfer, at pop and when it has closed.
class InventoryTheftRules
{
public:
    static constexpr const char* shelfTallyLogLine = "Player crime detected: stealing from a shop!!";

    // Set by the caller before the window opens; cleared at every pop.
    bool ShopShelfStealing() const { return shopShelfStealing; }
    void SetShopShelfStealing(bool value) { shopShelfStealing = value; }
    int32_t LootTargetStartCount() const { return lootTargetStartCount; }
    bool IsPrivateProperty() const { return isPrivateProperty; }
    const ItemCollection& TheftBasket() const { return theftBasket; }

    // At a push with a loot target: the shelf's count now, a new empty
    // basket, and whether the target is a house container.
    void BeginLooting(int32_t remoteItemCount, bool houseOwned);
    // An item taken from the remote list (Equip or Remove), whatever came of
    // the transfer: the very item goes to the back of the basket.
    void TakenFromRemote(const ItemPtr& item);
    // An item put from the player into the remote list: out of the basket.
    void PutIntoRemote(const KorvanmereCoreItem* item);

    // At pop: a shelf now holding fewer items than at push raises the
    // thieves' tally by 1 (no crime, no guards). Clears the shelf flag.
    // True when the tally was raised.
    bool TallyShopShelf(PlayerEntity& player, int32_t remoteItemCountNow);
    // After the window closed: a non-empty basket of private property is a
    // theft attempt. True when one was made.
    bool OnWindowClosed(PlayerEntity& player, int32_t buildingQuality);
    // Tally 1; caught with the shoplifting chance on the basket's count plus
    // its whole kilograms: the crime becomes Theft and the watch comes at
    // once; a failed roll means the player got away and Pickpocket is
    // tallied. True when caught.
    bool AttemptPrivatePropertyTheft(PlayerEntity& player, int32_t buildingQuality);

private:
    bool shopShelfStealing = false;
    int32_t lootTargetStartCount = 0;
    bool isPrivateProperty = false;
    ItemCollection theftBasket;
};

} // namespace km
