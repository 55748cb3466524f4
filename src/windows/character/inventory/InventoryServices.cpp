#include "windows/character/inventory/InventoryServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<bool(PlayerEntity&, KorvanmereCoreItem&)> InventoryServices::DrinkPotion;
std::function<std::optional<std::string>(PlayerEntity&)> InventoryServices::SuppressInventory;
std::function<bool(PlayerEntity&)> InventoryServices::SuppressPaperDollBodyAndItems;
std::function<bool(const KorvanmereCoreItem&)> InventoryServices::OpenBook;

void InventoryServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("DrinkPotion", DrinkPotion);
    ledger.Add("SuppressInventory", SuppressInventory);
    ledger.Add("SuppressPaperDollBodyAndItems", SuppressPaperDollBodyAndItems);
    ledger.Add("OpenBook", OpenBook);
}

void InventoryServices::Reset()
{
    DrinkPotion = nullptr;
    SuppressInventory = nullptr;
    SuppressPaperDollBodyAndItems = nullptr;
    OpenBook = nullptr;
}

} // namespace km
