// The player's side of quest items that a quest takes back or gives away.
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"

namespace km {

void PlayerEntity::ReleaseQuestItemForReoffer(uint64_t questUID, KorvanmereCoreItem* item, bool makePermanent)
{
    if (!item || !item->QuestItemSymbol())
        return;
    // The symbol is read before the item may stop being a quest item.
    const std::optional<Symbol> symbol = item->QuestItemSymbol();
    if (makePermanent)
        item->MakePermanent();
    for (const ItemPtr& carried : items.ExportQuestItems(questUID, symbol))
    {
        // Unequipping gives back the armour the item gave.
        carried->UnequipItem(this);
        items.RemoveItem(carried.get());
        if (makePermanent)
            carried->MakePermanent();
    }
}

} // namespace km
