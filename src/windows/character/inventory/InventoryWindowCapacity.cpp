// How much of an item the player or the wagon can take, with the message
// that says why nothing moves.
#include "windows/character/inventory/KorvanmereInventoryWindow.h"

#include "rules/items/ItemHelper.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

// Works out how many pieces of an item still fit the player or the wagon, and puts up a message
// box when not even one does. The click handlers hand the result to TransferItem, so asking is not
// silent.
int32_t KorvanmereInventoryWindow::CanCarryAmount(const KorvanmereCoreItem& item)
{
    PlayerEntity* player = GetPlayerEntity();
    if (!player)
        return 0;
    const int32_t amount = InventoryCapacity::CanHoldAmount(item, player->MaxEncumbrance(), GetCarriedWeight());
    if (amount < 1)
        KorvanmereUI::MessageBox(
            TextManager::Instance()->GetLocalizedText("cannotCarryAnymore", TextCollections::Internal, false));
    return amount;
}

int32_t KorvanmereInventoryWindow::WagonCanHoldAmount(const KorvanmereCoreItem& item)
{
    // Weighs whatever remoteItems points at, so the answer is about the wagon only while the wagon
    // is the remote list. With no list the load counts as zero.
    const float load = remoteItems ? remoteItems->GetWeight() : 0.0f;
    const int32_t amount = InventoryCapacity::CanHoldAmount(item, ItemHelper::WagonKgLimit, load);
    if (amount < 1)
        KorvanmereUI::MessageBox(
            TextManager::Instance()->GetLocalizedText("cannotHoldAnymore", TextCollections::Internal, false));
    return amount;
}

} // namespace km
