/*
 * Works out weight limits in whole gold-piece units and tracks theft from opening a loot target to
 * closing it. BeginLooting sets the starting count, basket and property flag that the later calls
 * read, so it has to come first. Transfers then change the basket, TallyShopShelf compares item
 * counts, and OnWindowClosed turns a non-empty private-property basket into a theft attempt.
 */
#include "windows/character/inventory/InventoryCapacity.h"

#include "engine/Log.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/Crimes.h"
#include "rules/player/PlayerEntity.h"
#include "utility/Dice100.h"

#include <cmath>

namespace km {

namespace InventoryCapacity {

int32_t WeightInGPUnits(float weight)
{
    // The product stays a float so that the classic halves (1.5, 2.5 units)
    // are met exactly; nearbyint rounds them to even.
    const float units = weight * unitsPerKg;
    return static_cast<int32_t>(std::nearbyint(units));
}

int32_t ComputeCanHoldAmount(int32_t unitsAvailable, float unitWeightInKg, float capacityInKg, float loadInKg)
{
    const int32_t unitWeight = WeightInGPUnits(unitWeightInKg);
    // An item of 0.001 kg rounds to 0 units, so this return also keeps the division below from
    // dividing by zero.
    if (unitWeight < 1)
        return unitsAvailable;
    const int32_t room = WeightInGPUnits(capacityInKg) - WeightInGPUnits(loadInKg);
    // With 10 kg capacity, a 9.99 kg load and 0.0075 kg items, room is 4000 - 3996 = 4 units, and
    // 4 / 3 lets 1 item fit.
    const int32_t fits = room / unitWeight;
    return fits < unitsAvailable ? fits : unitsAvailable;
}

int32_t CanHoldAmount(const KorvanmereCoreItem& item, int32_t capacityInKg, float loadInKg)
{
    return ComputeCanHoldAmount(item.stackCount, item.EffectiveUnitWeightInKg(), static_cast<float>(capacityInKg),
                                loadInKg);
}

} // namespace InventoryCapacity

void InventoryTheftRules::BeginLooting(int32_t remoteItemCount, bool houseOwned)
{
    lootTargetStartCount = remoteItemCount;
    // Neither closing step empties the basket, so items left from an earlier target would
    // otherwise count against this one.
    theftBasket.Clear();
    isPrivateProperty = houseOwned;
}

void InventoryTheftRules::TakenFromRemote(const ItemPtr& item)
{
    if (isPrivateProperty && item && !theftBasket.Contains(item.get()))
        theftBasket.AddItem(item, ItemCollection::AddPosition::Back, true);
}

void InventoryTheftRules::PutIntoRemote(const KorvanmereCoreItem* item)
{
    if (isPrivateProperty && item && theftBasket.Contains(item))
        theftBasket.RemoveItem(item);
}

bool InventoryTheftRules::TallyShopShelf(PlayerEntity& player, int32_t remoteItemCountNow)
{
    const bool stolen = shopShelfStealing && remoteItemCountNow < lootTargetStartCount;
    // Cleared before the early return, so the flag is reset whatever the outcome.
    shopShelfStealing = false;
    if (!stolen)
        return false;
    player.TallyCrimeGuildRequirements(true, 1);
    Log::Message(shelfTallyLogLine);
    return true;
}

bool InventoryTheftRules::OnWindowClosed(PlayerEntity& player, int32_t buildingQuality)
{
    if (!isPrivateProperty || theftBasket.Count() < 1)
        return false;
    AttemptPrivatePropertyTheft(player, buildingQuality);
    return true;
}

bool InventoryTheftRules::AttemptPrivatePropertyTheft(PlayerEntity& player, int32_t buildingQuality)
{
    player.TallyCrimeGuildRequirements(true, 1);
    // The cast drops the fraction: a count of 3 weighing 2.75 kg gives 3 + 2 = 5.
    const int32_t weightAndCount = theftBasket.Count() + static_cast<int32_t>(theftBasket.GetWeight());
    const int32_t chance = FormulaHelper::CalculateShopliftingChance(player, buildingQuality, weightAndCount);
    if (Dice100::FailedRoll(chance))
    {
        player.TallySkill(KMCareer::Skills::Pickpocket, 1);
        return false;
    }
    player.SetCrimeCommitted(Crimes::Theft);
    player.SpawnCityGuards(true);
    return true;
}

} // namespace km
