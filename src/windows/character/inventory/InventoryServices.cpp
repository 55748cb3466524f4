/*
 * Holds the inventory's static hooks, reports them to a ledger and clears them. They start empty,
 * and calling an empty std::function throws, so a caller tests a hook first. A new hook needs its
 * definition, a ledger line and a reset line here.
 */
#include "windows/character/inventory/InventoryServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<bool(PlayerEntity&, KorvanmereCoreItem&)> InventoryServices::DrinkPotion;
std::function<std::optional<std::string>(PlayerEntity&)> InventoryServices::SuppressInventory;
std::function<bool(PlayerEntity&)> InventoryServices::SuppressPaperDollBodyAndItems;
std::function<std::shared_ptr<Texture2D>(PlayerEntity&)> InventoryServices::CustomPaperDollBackground;
std::function<bool(PlayerEntity&, ImageData&)> InventoryServices::CustomHeadImage;
std::function<bool(const KorvanmereCoreItem&)> InventoryServices::OpenBook;
std::function<void(const KorvanmereCoreItem*, const ImageData&, float, Rect&)>
    InventoryServices::OverridePaperdollItemRect;

void InventoryServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("DrinkPotion", DrinkPotion);
    ledger.Add("SuppressInventory", SuppressInventory);
    ledger.Add("SuppressPaperDollBodyAndItems", SuppressPaperDollBodyAndItems);
    ledger.Add("CustomPaperDollBackground", CustomPaperDollBackground);
    ledger.Add("CustomHeadImage", CustomHeadImage);
    ledger.Add("OpenBook", OpenBook);
    ledger.Add("OverridePaperdollItemRect", OverridePaperdollItemRect);
}

void InventoryServices::Reset()
{
    // Assigning nullptr also destroys the stored lambda with its captures. Afterwards
    // RegisterWithGame has to run again to bring back the five hooks it sets.
    DrinkPotion = nullptr;
    SuppressInventory = nullptr;
    SuppressPaperDollBodyAndItems = nullptr;
    CustomPaperDollBackground = nullptr;
    CustomHeadImage = nullptr;
    OpenBook = nullptr;
    OverridePaperdollItemRect = nullptr;
}

} // namespace km
