// The inventory window's two target pictures, the wagon and the picture a
// dropped pile will show.
#include "windows/character/inventory/KorvanmereInventoryWindow.h"
#include "windows/character/inventory/InventoryWindowSupport.h"

#include "classic_data/images/TextureFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/items/ItemHelper.h"
#include "rules/player/PlayerEntity.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/loot/KorvanmereLootDataTables.h"
#include "scene/readers/ImageReader.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "windows/character/elements/ItemListScroller.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace km {

using InventoryWindowSupport::DropIcons;
using InventoryWindowSupport::InternalText;

namespace {

using Images = KorvanmereLoot::InventoryContainerImages;

// Draws the pictures and weights of the two targets, switches the remote side to the wagon and
// back, and lets the player leaf through the pictures for a dropped pile. dropIconArchive and
// dropIconTexture carry that choice: the DropIcon methods change it, UpdateRemoteTargetIcon shows
// it and OnPop builds the pile from it. ShowWagon saves the remote list it replaces and restores
// it when the wagon is put away. CheckWagonAccess decides at the push whether the wagon can be
// reached from inside a dungeon.
std::string WeightLabel(float weight, int32_t limit)
{
    // A whole weight loses its decimals: with a limit of 300, 12 gives "12 / 300" and 12.25 gives
    // "12.25 / 300".
    return weight == std::floor(weight) ? fmt::format("{0:.0f} / {1}", weight, limit)
                                        : fmt::format("{0:.2f} / {1}", weight, limit);
}


} // namespace

void KorvanmereInventoryWindow::UpdateLocalTargetIcon()
{
    if (!localTargetIconPanel)
        return;
    localTargetIconPanel->SetBackgroundTexture(KorvanmereCore::ItemHelper().GetContainerImage(Images::Backpack).texture);
    PlayerEntity* player = GetPlayerEntity();
    localTargetIconLabel->SetText(player ? WeightLabel(GetCarriedWeight(), player->MaxEncumbrance()) : std::string());
}

void KorvanmereInventoryWindow::UpdateRemoteTargetIcon()
{
    if (!remoteTargetIconPanel)
        return;
    // Emptied first because only the wagon has a weight to show; another target would otherwise
    // keep the wagon's label.
    remoteTargetIconLabel->SetText(std::string());
    ItemHelper& helper = KorvanmereCore::ItemHelper();
    if (remoteTargetType == RemoteTargetTypes::Wagon)
    {
        remoteTargetIconPanel->SetBackgroundTexture(helper.GetContainerImage(Images::Wagon).texture);
        if (PlayerEntity* player = GetPlayerEntity())
            remoteTargetIconLabel->SetText(WeightLabel(player->WagonWeight(), ItemHelper::WagonKgLimit));
        return;
    }
    std::shared_ptr<Texture2D> picture;
    // A picture the player chose comes first, then the loot target's own texture, then a container
    // image, which is the ground unless a loot target names another. dropIconTexture is a position
    // in the record list, whereas TextureRecord is the record itself.
    if (dropIconTexture >= 0)
    {
        const std::vector<int32_t>* records = DropIcons(dropIconArchive);
        if (records && dropIconTexture < static_cast<int32_t>(records->size()))
            picture = ImageReader::GetTexture(TextureFile::IndexToFileName(dropIconArchive),
                                              (*records)[static_cast<size_t>(dropIconTexture)], 0, true);
    }
    else if (lootTarget && lootTarget->TextureArchive > 0)
        picture = ImageReader::GetTexture(TextureFile::IndexToFileName(lootTarget->TextureArchive),
                                          lootTarget->TextureRecord, 0, true);
    else
        picture = helper
                      .GetContainerImage(remoteTargetType == RemoteTargetTypes::Loot && lootTarget
                                             ? lootTarget->ContainerImage
                                             : Images::Ground)
                      .texture;
    remoteTargetIconPanel->SetBackgroundTexture(picture);
}

bool KorvanmereInventoryWindow::OwnsWagon()
{
    PlayerEntity* player = GetPlayerEntity();
    // Owning a wagon means carrying the small cart item; nothing else is asked.
    return player && player->Items().Contains(ItemGroups::Transportation, smallCartTemplateIndex);
}

void KorvanmereInventoryWindow::ShowWagon(bool show)
{
    PlayerEntity* player = GetPlayerEntity();
    if (show)
    {
        if (wagonButton)
            wagonButton->SetBackgroundTexture(wagonTextures.selected);
        // Saves what the wagon replaces. Call this with true only while the wagon is not shown, or
        // the wagon itself would be saved as the list to return to.
        lastRemoteItems = remoteItems;
        lastRemoteTargetType = remoteTargetType;
        remoteItems = player ? &player->WagonItems() : nullptr;
        remoteTargetType = RemoteTargetTypes::Wagon;
    }
    else
    {
        if (wagonButton)
            wagonButton->SetBackgroundTexture(wagonTextures.unselected);
        // With nothing saved, the remote side goes back to the window's own dropped items.
        if (lastRemoteItems)
        {
            remoteItems = lastRemoteItems;
            remoteTargetType = lastRemoteTargetType;
        }
        else
        {
            remoteItems = &droppedItems;
            remoteTargetType = RemoteTargetTypes::Dropped;
        }
        lastRemoteItems = nullptr;
    }
    // Has to be set before SetRemoteItemsAnimation, which reads it to keep the coins off the
    // wagon.
    usingWagon = show;
    SetRemoteItemsAnimation();
    if (remoteItemListScroller)
        remoteItemListScroller->ResetScroll();
    Refresh(false);
}

bool KorvanmereInventoryWindow::NearDungeonExit()
{
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    SceneObject* player = game ? game->PlayerObject() : nullptr;
    if (!player)
        return false;
    const Vector3 position = player->transform().position();
    float closest = std::numeric_limits<float>::max();
    bool found = false;
    for (KorvanmereStaticDoors* doors : ActiveSceneObjectDatabase::GetActiveRDBStaticDoors(false))
    {
        Vector3 door;
        int32_t index = -1;
        if (doors && doors->FindClosestDoorToPlayer(position, -1, door, index, DoorTypes::DungeonExit))
        {
            // Each set of doors offers its own nearest exit and the smallest distance stays: 12
            // and then 5 leave 5.
            closest = std::min(closest, Vector3::Distance(position, door));
            found = true;
        }
    }
    // With no exit found the answer is false, and an exit at exactly the limit does not count as
    // near.
    return found && closest < dungeonExitNearDistance;
}

void KorvanmereInventoryWindow::CheckWagonAccess()
{
    // Access already granted before the push opens the wagon at once, without asking for ownership
    // or distance. OnPop takes it back.
    if (allowDungeonWagonAccess)
    {
        ShowWagon(true);
        SelectActionMode(ActionModes::Remove);
        return;
    }
    PlayerEnterExit* enterExit = GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit() : nullptr;
    if (enterExit && enterExit->IsPlayerInsideDungeon() && OwnsWagon() && NearDungeonExit())
    {
        allowDungeonWagonAccess = true;
        // With a loot target the access is granted, but the container stays on the remote side.
        if (!lootTarget)
            ShowWagon(true);
    }
}

// --- the dropped pile's picture ---

namespace {

// Only a pile of the player's own can change its picture: one being dropped now, or a container
// marked as player owned. The wagon, a merchant and other loot are refused.
bool PictureChoosable(KorvanmereInventoryWindow::RemoteTargetTypes type, const KorvanmereLoot* loot)
{
    using T = KorvanmereInventoryWindow::RemoteTargetTypes;
    return type == T::Dropped || (type == T::Loot && loot && loot->playerOwned);
}

} // namespace

void KorvanmereInventoryWindow::DropIconNext()
{
    PlayClick();
    const std::vector<int32_t>* records = DropIcons(dropIconArchive);
    if (!PictureChoosable(remoteTargetType, lootTarget.Get()) || !records || records->empty())
        return;
    // Steps past the last record to the first. With no picture chosen yet, -1 becomes 0 and the
    // first record is shown.
    dropIconTexture = dropIconTexture + 1 >= static_cast<int32_t>(records->size()) ? 0 : dropIconTexture + 1;
    UpdateRemoteTargetIcon();
}

void KorvanmereInventoryWindow::DropIconPrevious()
{
    PlayClick();
    const std::vector<int32_t>* records = DropIcons(dropIconArchive);
    if (!PictureChoosable(remoteTargetType, lootTarget.Get()) || !records || records->empty())
        return;
    // Steps back from the first record to the last: with three records, 0 gives 2, and so does -1
    // for no choice yet.
    dropIconTexture = dropIconTexture - 1 < 0 ? static_cast<int32_t>(records->size()) - 1 : dropIconTexture - 1;
    UpdateRemoteTargetIcon();
}

void KorvanmereInventoryWindow::DropIconNextArchive()
{
    if (!PictureChoosable(remoteTargetType, lootTarget.Get()))
        return;
    const auto& table = KorvanmereLootDataTables::dropIconIdxs;
    // An archive that is not in the table leaves this at 0, so the first entry follows it; the
    // last entry wraps to the first as well.
    size_t next = 0;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].first == dropIconArchive)
            next = i + 1 < table.size() ? i + 1 : 0;
    dropIconArchive = table[next].first;
    // The old position belonged to the other archive's records and could lie past the end of the
    // new list.
    dropIconTexture = 0;
    UpdateRemoteTargetIcon();
}

} // namespace km
