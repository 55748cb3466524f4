#include "windows/character/inventory/InventoryRegistration.h"

#include "magic/EntityEffectManager.h"
#include "magic/effects/RacialOverrideEffect.h"
#include "player/activation/ActivationServices.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerEntity.h"
#include "rules/items/ItemCollection.h"
#include "scene/loot/KorvanmereLoot.h"
#include "social/SocialServices.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/character/inventory/InventoryServices.h"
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
    // A guild's gift: the pack opens on the offered pieces; the callback
    // holds them while the choice is open.
    SocialServices::ChooseOneItem = [](std::shared_ptr<ItemCollection> items,
                                       std::function<void(const ItemPtr&)> picked) {
        const std::shared_ptr<KorvanmereInventoryWindow> window = KorvanmereInventoryWindow::FromRoot();
        if (!window || !items)
            return;
        ItemCollection* offered = items.get();
        window->SetChooseOne(offered, [items = std::move(items), picked = std::move(picked)](const ItemPtr& item) {
            if (picked)
                picked(item);
        });
    };
    ActivationServices::SetShopShelfStealing = [] {
        if (const std::shared_ptr<KorvanmereInventoryWindow> window = KorvanmereInventoryWindow::FromRoot())
            window->SetShopShelfStealing();
    };
    ActivationServices::AllowDungeonWagonAccess = [] {
        if (const std::shared_ptr<KorvanmereInventoryWindow> window = KorvanmereInventoryWindow::FromRoot())
            window->AllowDungeonWagonAccess();
    };
    // The player's curse may keep the pack shut (a transformed werebeast)
    // and the paper doll bare.
    InventoryServices::SuppressInventory = [](PlayerEntity& player) -> std::optional<std::string> {
        KorvanmereEntityBehaviour* behaviour = player.EntityBehaviour();
        EntityEffectManager* manager = behaviour ? EntityEffectManager::Of(*behaviour) : nullptr;
        RacialOverrideEffect* effect = manager ? manager->GetRacialOverrideEffect() : nullptr;
        std::string message;
        if (!effect || !effect->GetSuppressInventory(message))
            return std::nullopt;
        return message;
    };
    InventoryServices::SuppressPaperDollBodyAndItems = [](PlayerEntity& player) {
        KorvanmereEntityBehaviour* behaviour = player.EntityBehaviour();
        EntityEffectManager* manager = behaviour ? EntityEffectManager::Of(*behaviour) : nullptr;
        const RacialOverrideEffect* effect = manager ? manager->GetRacialOverrideEffect() : nullptr;
        return effect && effect->SuppressPaperDollBodyAndItems();
    };
    // A potion drunk from the pack lands on the player's live effects; the
    // window then takes one from the stack.
    InventoryServices::DrinkPotion = [](PlayerEntity& player, KorvanmereCoreItem& potion) {
        KorvanmereEntityBehaviour* behaviour = player.EntityBehaviour();
        EntityEffectManager* manager =
            behaviour ? behaviour->sceneObject().GetComponent<EntityEffectManager>() : nullptr;
        if (!manager)
            return false;
        manager->DrinkPotion(&potion);
        return true;
    };
}

} // namespace km
