/*
 * Fills the static hooks that let activation and social code reach the inventory window, and those
 * that let the window ask the magic system about the player. The lambdas look up the window, the
 * behaviour and the effect manager anew on each call, so registering needs none of them to exist
 * yet. When one is missing, a hook does nothing or answers as if the player had no curse.
 * Registering again replaces the hooks set before.
 */
#include "windows/character/inventory/InventoryRegistration.h"

#include "magic/EntityEffectManager.h"
#include "engine/render/Texture2D.h"
#include "magic/effects/RacialOverrideEffect.h"
#include "player/activation/ActivationServices.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerEntity.h"
#include "rules/items/ItemCollection.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/readers/ImageData.h"
#include "social/SocialServices.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/character/inventory/InventoryServices.h"
#include "windows/character/inventory/KorvanmereInventoryWindow.h"

namespace km {

namespace {

// The player's curse (vampirism or lycanthropy); nullptr for none.
RacialOverrideEffect* RacialOverrideOf(PlayerEntity& player)
{
    // A player without a behaviour, or a behaviour without a manager, ends as nullptr, which the
    // hooks below read as no curse.
    KorvanmereEntityBehaviour* behaviour = player.EntityBehaviour();
    EntityEffectManager* manager = behaviour ? EntityEffectManager::Of(*behaviour) : nullptr;
    return manager ? manager->GetRacialOverrideEffect() : nullptr;
}

} // namespace

void InventoryRegistration::RegisterWithGame()
{
    // Two constructor shapes are offered: a manager with a window, and a manager alone.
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
        // The offer is dropped here without calling `picked`.
        if (!window || !items)
            return;
        // Taken before the call because the order in which arguments are evaluated is not fixed:
        // the move into the lambda could empty `items` before get() ran.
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
        RacialOverrideEffect* effect = RacialOverrideOf(player);
        std::string message;
        // The answer is the optional itself, so even an empty message comes back as a refusal.
        if (!effect || !effect->GetSuppressInventory(message))
            return std::nullopt;
        return message;
    };
    InventoryServices::SuppressPaperDollBodyAndItems = [](PlayerEntity& player) {
        const RacialOverrideEffect* effect = RacialOverrideOf(player);
        return effect && effect->SuppressPaperDollBodyAndItems();
    };
    // A vampire's or a werebeast's paper doll: its own background and head.
    InventoryServices::CustomPaperDollBackground = [](PlayerEntity& player) -> std::shared_ptr<Texture2D> {
        RacialOverrideEffect* effect = RacialOverrideOf(player);
        std::shared_ptr<Texture2D> texture;
        // The texture counts only when the effect reports one; otherwise nullptr means no
        // background of its own.
        if (!effect || !effect->GetCustomPaperDollBackgroundTexture(player, texture))
            return nullptr;
        return texture;
    };
    InventoryServices::CustomHeadImage = [](PlayerEntity& player, ImageData& head) {
        RacialOverrideEffect* effect = RacialOverrideOf(player);
        // `head` is filled in place by the effect; without a curse it is not touched and the
        // answer is false.
        return effect && effect->GetCustomHeadImageData(player, head);
    };
    // A potion drunk from the pack lands on the player's live effects; the
    // window then takes one from the stack.
    InventoryServices::DrinkPotion = [](PlayerEntity& player, KorvanmereCoreItem& potion) {
        KorvanmereEntityBehaviour* behaviour = player.EntityBehaviour();
        EntityEffectManager* manager =
            behaviour ? behaviour->sceneObject().GetComponent<EntityEffectManager>() : nullptr;
        if (!manager)
            return false;
        // The result tells only that a manager was there to take the potion. UseItem removes one
        // from the stack on true, so without a manager the potion is kept.
        manager->DrinkPotion(&potion);
        return true;
    };
}

} // namespace km
