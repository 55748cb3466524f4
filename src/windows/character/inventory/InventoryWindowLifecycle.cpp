// The inventory window's opening, frames and closing: what it shows at
// each push, when a key closes it, and what a pop leaves in the world.
#include "windows/character/inventory/KorvanmereInventoryWindow.h"
#include "windows/character/inventory/InventoryWindowSupport.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "player/InputManager.h"
#include "player/transitions/PlayerEnterExit.h"
#include "player/weapons/WeaponManager.h"
#include "rules/items/ItemEquipTable.h"
#include "rules/player/PlayerEntity.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/loot/KorvanmereLootDataTables.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/elements/ItemListScroller.h"
#include "windows/character/inventory/InventoryServices.h"

#include <stdexcept>

namespace km {

using InventoryWindowSupport::DropIcons;
using InventoryWindowSupport::InternalText;

namespace {


// Prepares the window at each push, watches its closing keys while it is open and settles the
// result at the pop. OnPush picks the remote list, which is the choose-one collection, the
// window's own droppedItems or the loot target's items, and notes what the hands hold. OnPop turns
// the dropped items into a pile in the world, removes an emptied container and charges the equip
// delay against the noted hands. SetChooseOne and the loot target have to be set before the push,
// and both last for one opening, as OnPop clears them.
ItemCollection* LootItems(KorvanmereLoot* loot)
{
    return loot ? dynamic_cast<ItemCollection*>(&loot->Items()) : nullptr;
}

} // namespace

// Only the pointer to the collection is kept, and OnPop still counts its items, so the collection
// has to outlive the opening.
void KorvanmereInventoryWindow::SetChooseOne(ItemCollection* items, std::function<void(const ItemPtr&)> callback)
{
    chooseOne = true;
    remoteItems = items;
    chooseOneCallback = std::move(callback);
}

void KorvanmereInventoryWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    if (InputManager::HasInstance())
        toggleClosedBinding = InputManager::Instance()->GetBinding(InputManager::Actions::Inventory);
    togglePressSeen = false;
    backPressSeen = false;
    isCloseWindowDeferred = false;
    suppressInventory = false;
    suppressInventoryMessage.clear();
    // A suppressed inventory is only marked here. The rest of the push still runs, and the next
    // Update closes the window and shows the message.
    if (PlayerEntity* player = GetPlayerEntity(); player && InventoryServices::SuppressInventory)
        if (std::optional<std::string> message = InventoryServices::SuppressInventory(*player))
        {
            suppressInventory = true;
            suppressInventoryMessage = std::move(*message);
        }

    playerEntity = nullptr;
    localItems = PlayerItems();
    // Starts empty, so that the pile OnPop makes holds only what went in during this opening.
    droppedItems.Clear();
    lastRemoteItems = nullptr;

    if (chooseOne)
    {
        remoteTargetType = RemoteTargetTypes::Merchant;
        dropIconArchive = 207;
        dropIconTexture = 11;
    }
    else
    {
        remoteItems = &droppedItems;
        remoteTargetType = RemoteTargetTypes::Dropped;
        dropIconArchive = 216;
        // -1 stands for no picture chosen: UpdateRemoteTargetIcon then falls back to the target's
        // own picture, and OnPop to the random treasure archive.
        dropIconTexture = -1;
    }

    if (lootTarget)
    {
        // A loot target takes precedence over both choices above. If it yields no collection,
        // remoteItems keeps what was chosen there.
        if (ItemCollection* items = LootItems(lootTarget.Get()))
            remoteItems = items;
        else
            Log::Warning("KorvanmereInventoryWindow: the loot target holds no item collection");
        theft.BeginLooting(lootTarget->Items().Count(), lootTarget->houseOwned);
        remoteTargetType = RemoteTargetTypes::Loot;
        lootTarget->OnInventoryOpen();
        if (lootTarget->playerOwned && lootTarget->TextureArchive > 0)
        {
            dropIconArchive = lootTarget->TextureArchive;
            // dropIconTexture is a position in the archive's record list, not a record number:
            // with records 3, 7 and 9, a pile showing record 7 gives 1. A record that is not
            // listed leaves the value as it was.
            if (const std::vector<int32_t>* records = DropIcons(dropIconArchive); records && !records->empty())
                for (size_t i = 0; i < records->size(); ++i)
                    if ((*records)[i] == lootTarget->TextureRecord)
                    {
                        dropIconTexture = static_cast<int32_t>(i);
                        break;
                    }
        }
        // The handler stays subscribed once added, so the flag keeps later pushes from adding it
        // again and running OnCloseWindow several times per close.
        if (!closeHandlerSubscribed)
        {
            OnClose().Add([this] { OnCloseWindow(); }).Release();
            closeHandlerSubscribed = true;
        }
    }

    if (wagonButton)
    {
        usingWagon = false;
        wagonButton->SetBackgroundTexture(wagonTextures.unselected);
    }
    // Looting starts with moving items, one's own inventory with equipping them. CheckWagonAccess
    // runs after this because it may still switch to Remove.
    if (removeButton && lootTarget)
        SelectActionMode(ActionModes::Remove);
    else if (equipButton && !lootTarget)
        SelectActionMode(ActionModes::Equip);

    // The scrollers are used without a null check, so this part has to wait until the window is
    // set up.
    if (IsSetup())
    {
        CheckWagonAccess();
        localItemListScroller->ResetScroll();
        remoteItemListScroller->ResetScroll();
        SetRemoteItemsAnimation();
    }
    if (itemInfoPanelLabel)
        itemInfoPanelLabel->SetText(std::vector<TextFile::Token>{});
    // Notes the hands before the player can change them; the call with true in OnPop compares
    // against this.
    SetEquipDelayTime(false);
    Refresh(true);
}

void KorvanmereInventoryWindow::Update()
{
    KorvanmerePopupWindow::Update();
    if (!InputManager::HasInstance())
        return;
    InputManager& input = *InputManager::Instance();
    // A key closes the window only when it also went down while the window
    // was open: the release of the key that opened it does not count.
    if (toggleClosedBinding != 0 && input.GetKeyDown(toggleClosedBinding, true))
        togglePressSeen = true;
    if (input.GetBackButtonDown())
        backPressSeen = true;
    const KorvanmereUI* root = KorvanmereUI::Current();
    // When the root reports a processed hotkey sequence, key releases are not looked at, so the
    // same key does not also close the window.
    const bool hotkeyTaken =
        root && root->HotkeySequenceProcessed() != HotkeySequence::HotkeySequenceProcessStatus::NotFound;
    if (!hotkeyTaken)
    {
        const bool toggleUp = togglePressSeen && toggleClosedBinding != 0 && input.GetKeyUp(toggleClosedBinding, true);
        const bool backUp = backPressSeen && input.GetBackButtonUp();
        if (toggleUp || backUp)
        {
            togglePressSeen = backPressSeen = false;
            CloseWindow();
            return;
        }
    }
    if (suppressInventory)
    {
        // Cleared first, so that the window is closed for this reason only once per push.
        suppressInventory = false;
        CloseWindow();
        if (!suppressInventoryMessage.empty())
            KorvanmereUI::MessageBox(suppressInventoryMessage);
    }
}

void KorvanmereInventoryWindow::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    allowDungeonWagonAccess = false;
    chooseOne = false;

    // The remote items have to be counted before the transfers below move anything, and before the
    // shelf flag is cleared.
    if (PlayerEntity* player = GetPlayerEntity())
        theft.TallyShopShelf(*player, remoteItems ? remoteItems->Count() : 0);
    theft.SetShopShelfStealing(false);

    // A pile the player dropped before and gave another picture is made
    // again with the new one.
    if (lootTarget && lootTarget->playerOwned && lootTarget->TextureArchive > 0)
    {
        // The picture differs when the archive changed or when the chosen position now names
        // another record: with records 3, 7 and 9, a pile showing 7 that was moved on to position
        // 2 would show 9.
        bool repicture = lootTarget->TextureArchive != dropIconArchive;
        if (!repicture && dropIconTexture >= 0)
        {
            const std::vector<int32_t>* records = DropIcons(dropIconArchive);
            repicture = records && dropIconTexture < static_cast<int32_t>(records->size()) &&
                        (*records)[static_cast<size_t>(dropIconTexture)] != lootTarget->TextureRecord;
        }
        // Moving everything into droppedItems makes the block below build a new pile, and leaves
        // the old container empty so that it is removed further down.
        if (repicture)
            if (ItemCollection* items = LootItems(lootTarget.Get()))
                droppedItems.TransferAll(items);
    }

    if (droppedItems.Count() > 0)
    {
        GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
        SceneObject* player = game ? game->PlayerObject() : nullptr;
        try
        {
            KorvanmereLoot* pile = nullptr;
            if (player)
            {
                // These defaults hold when no picture was chosen, or when the chosen one is not in
                // the table.
                int32_t record = -1;
                int32_t archive = KorvanmereLootDataTables::randomTreasureArchive;
                if (dropIconTexture >= 0)
                    if (const std::vector<int32_t>* records = DropIcons(dropIconArchive);
                        records && dropIconTexture < static_cast<int32_t>(records->size()))
                    {
                        archive = dropIconArchive;
                        record = (*records)[static_cast<size_t>(dropIconTexture)];
                    }
                pile = SceneObjectHelper::CreateDroppedLootContainer(*player, KorvanmereCore::NextUID(), archive,
                                                                     record);
            }
            if (ItemCollection* items = LootItems(pile))
            {
                items->TransferAll(&droppedItems);
                if (lootTarget)
                {
                    // The new pile takes the container's place on the ground but keeps its own
                    // height: a container at (4, 1, 9) and a pile at (6, 0.5, 8) give (4, 0.5, 9).
                    const Vector3 at = lootTarget->sceneObject().transform().position();
                    Transform& transform = pile->sceneObject().transform();
                    const Vector3 own = transform.position();
                    transform.SetPosition(Vector3(at.x, own.y, at.z));
                }
            }
            else
                Log::Warning("KorvanmereInventoryWindow: no pile for the dropped items");
        }
        catch (const std::exception& e)
        {
            // The failure is logged and goes no further, so the loot target is still released and
            // the equip delay still set.
            Log::Error(std::string("KorvanmereInventoryWindow: the dropped items stay in the window: ") + e.what());
        }
    }

    if (lootTarget)
    {
        if (lootTarget->Items().Count() == 0)
            SceneObjectHelper::RemoveLootContainer(*lootTarget);
        // A destroyed custom drop is gone at once: only a container still
        // there hears that the window closed.
        if (lootTarget)
            lootTarget->OnInventoryClose();
        // Without this the next push would take the same container for its target again.
        lootTarget.Reset();
    }
    SetEquipDelayTime(true);
}

void KorvanmereInventoryWindow::OnCloseWindow()
{
    PlayerEntity* player = GetPlayerEntity();
    if (!player)
        return;
    // The quality stays 0 when there is no game or no building data to ask.
    int32_t quality = 0;
    if (GameManager::HasInstance())
        if (const PlayerEnterExit* enterExit = GameManager::Instance()->PlayerEnterExit())
            quality = enterExit->BuildingDiscoveryData().quality;
    theft.OnWindowClosed(*player, quality);
}

void KorvanmereInventoryWindow::StartGameBehaviour_OnNewGame()
{
    if (!IsSetup())
        return;
    SelectActionMode(ActionModes::Equip);
    SelectTabPage(TabPages::WeaponsAndArmor);
}

// Works in two steps around one opening: false notes the items in both hands, true adds the delay
// for what has changed since and announces it.
void KorvanmereInventoryWindow::SetEquipDelayTime(bool setTime)
{
    PlayerEntity* player = GetPlayerEntity();
    if (!player)
        return;
    const ItemPtr right = player->ItemEquipTable().GetItem(EquipSlots::RightHand);
    const ItemPtr left = player->ItemEquipTable().GetItem(EquipSlots::LeftHand);
    if (!setTime)
    {
        lastRightHandItem = right;
        lastLeftHandItem = left;
        return;
    }
    WeaponManager* weapons = GameManager::HasInstance() ? GameManager::Instance()->WeaponManager() : nullptr;
    if (!weapons)
        return;
    // An unchanged hand costs nothing, and a swap costs both items: with delays of 2 and 3 it adds
    // 5, while only putting the first away adds 2.
    const auto delay = [](const ItemPtr& before, const ItemPtr& now) {
        if (before == now)
            return 0.0f;
        float total = 0.0f;
        if (before)
            total += WeaponManager::EquipDelay(before->GroupIndex());
        if (now)
            total += WeaponManager::EquipDelay(now->GroupIndex());
        return total;
    };
    // Added to the countdown and not assigned, so that a delay still running from before is not
    // lost.
    weapons->EquipCountdownRightHand += delay(lastRightHandItem, right);
    weapons->EquipCountdownLeftHand += delay(lastLeftHandItem, left);
    // Goes by the countdown and not by the change, so a hand still waiting from before is
    // announced too. An empty hand is not.
    const auto announce = [](float countdown, const ItemPtr& item) {
        if (countdown <= 0.0f || !item || !KorvanmereUI::Current())
            return;
        std::string text = TextManager::Instance()->GetLocalizedText("equippingWeapon", TextCollections::Internal, false);
        const std::string name = TextManager::Instance()->GetLocalizedItemName(item->TemplateIndex(),
                                                                               item->ItemTemplate().name);
        // Only the first placeholder is filled in; a text without one is shown as it stands.
        if (const size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, name);
        KorvanmereUI::Current()->PopupMessage(text);
    };
    announce(weapons->EquipCountdownRightHand, right);
    announce(weapons->EquipCountdownLeftHand, left);
}

} // namespace km
