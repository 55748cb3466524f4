#pragma once

#include <optional>

namespace km {

class KorvanmereCoreItem;
class Item;

// What the inventory asks of the quest machine about a quest item: its
// quest's item resource, whether it may be dropped, what using it does,
// and the drop the quest watches for.
struct InventoryQuestItems
{
    // The quest's item resource of the item; none when the quest or its
    // item is gone (logged).
    static Item* GetQuestItem(const KorvanmereCoreItem& item);
    // Whether the item may be dropped; none when its quest or symbol is gone.
    static std::optional<bool> AllowsDrop(const KorvanmereCoreItem& item);
    // The player uses the item: none when its quest is gone, true when the
    // quest took the use (it watched for it), false when the use goes on.
    static std::optional<bool> Use(KorvanmereCoreItem& item);
    // The player clicked the item where it lies (a corpse, a chest): its
    // quest's item resource, while the quest lasts, is marked clicked.
    static void Clicked(const KorvanmereCoreItem& item);
    // The item moved: dropped where dropping is allowed (from the player's
    // own items, not into the wagon), or taken back; a permanent quest
    // item becomes permanent.
    static void Moved(KorvanmereCoreItem& item, bool fromPlayer, bool toWagon);
};

} // namespace km
