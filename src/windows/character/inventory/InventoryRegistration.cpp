#include "windows/character/inventory/InventoryRegistration.h"

#include "player/activation/ActivationServices.h"
#include "scene/loot/KorvanmereLoot.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/character/inventory/KorvanmereInventoryWindow.h"

namespace km {

void InventoryRegistration::RegisterWithGame()
{
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::Inventory,
        UIWindowFactory::ClassOf<KorvanmereInventoryWindow>(
            "KorvanmereInventoryWindow",
            UIWindowConstructor<IUserInterfaceManager*, std::shared_ptr<IUserInterfaceWindow>>{},
            UIWindowConstructor<IUserInterfaceManager*>{}));
    ActivationServices::SetLootTarget = [](KorvanmereLoot& loot) {
        if (const std::shared_ptr<KorvanmereInventoryWindow> window = KorvanmereInventoryWindow::FromRoot())
            window->SetLootTarget(&loot);
    };
    ActivationServices::SetShopShelfStealing = [] {
        if (const std::shared_ptr<KorvanmereInventoryWindow> window = KorvanmereInventoryWindow::FromRoot())
            window->SetShopShelfStealing();
    };
    ActivationServices::AllowDungeonWagonAccess = [] {
        if (const std::shared_ptr<KorvanmereInventoryWindow> window = KorvanmereInventoryWindow::FromRoot())
            window->AllowDungeonWagonAccess();
    };
}

} // namespace km
