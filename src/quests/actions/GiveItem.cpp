/*
 * Moves a quest item to its target: it resolves both symbols, picks the receiver by the target's
 * kind, and then takes the item from the player. A Foe gets it in its queue; another resource gets
 * it through its behaviour in the scene.
 */
#include "quests/actions/GiveItem.h"

#include "engine/scene/SceneObject.h"
#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Item.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/loot/KorvanmereLoot.h"

#include <stdexcept>

namespace km {

bool GiveItem::Configure(const std::string& source, const TextRegex& match)
{
    itemSymbol = ActionLine::SymbolOf(match, source, "anItem");
    targetSymbol = ActionLine::SymbolOf(match, source, "aResource");
    return true;
}

void GiveItem::Update(Task& /*caller*/)
{
    auto* item = dynamic_cast<Item*>(parentQuest->GetResource(itemSymbol));
    if (!item)
    {
        // Completed ahead of the throw, because nothing after the throw runs.
        SetComplete();
        throw std::runtime_error("Could not find Item resource symbol " + itemSymbol.Name());
    }
    QuestResource* target = parentQuest->GetResource(targetSymbol);
    if (!target)
    {
        SetComplete();
        throw std::runtime_error("Could not find target resource symbol " + targetSymbol.Name());
    }
    const std::shared_ptr<KorvanmereCoreItem>& given = item->KorvanmereCoreItem();
    // Foes are tested first because their queue needs no object in the scene, while the other
    // branch does.
    if (auto* foe = dynamic_cast<Foe*>(target))
    {
        // Enemies of the foe spawned from now on carry the queue.
        foe->QueueItem(given);
    }
    else
    {
        Component* component = target->QuestResourceBehaviour();
        if (!component)
            return; // Not in the scene yet: try again next tick.
        auto* behaviour = component->sceneObject().GetComponent<KorvanmereEntityBehaviour>();
        // Unlike a target not yet in the scene, one that is there without an entity is not waited
        // for: the action completes and throws.
        if (!behaviour || !behaviour->Entity())
        {
            SetComplete();
            throw std::runtime_error("GiveItem target " + targetSymbol.Name() +
                                     " is not an Entity with KorvanmereEntityBehaviour");
        }
        // A corpse container without a KorvanmereLoot component counts as no corpse, and the item
        // goes to the entity's own items.
        KorvanmereLoot* corpse = behaviour->CorpseLootContainer()
                                     ? behaviour->CorpseLootContainer()->GetComponent<KorvanmereLoot>()
                                     : nullptr;
        if (corpse)
            corpse->Items().AddItem(given);
        else
            behaviour->Entity()->Items().AddItem(given, ItemCollection::AddPosition::Back);
    }
    // Removal comes last, so the early return and the throws above leave the player's items
    // untouched. The Contains test is needed because the player need not hold the item.
    if (PlayerEntity* player = PlayerEntity::Current(); player && given && player->Items().Contains(given.get()))
        player->Items().RemoveItem(given.get());
    SetComplete();
}

} // namespace km
