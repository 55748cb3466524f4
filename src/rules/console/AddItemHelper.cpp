/*
 * Runs one typed item command from its words to the finished item in the player's inventory. The
 * callback reads the words through the helper and builds the item, and whatever standard exception
 * it throws becomes the reply.
 */
#include "rules/console/AddItemHelper.h"

#include "core/game/GameManager.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"

#include <exception>

namespace km {

std::string AddItemHelper::Execute(const std::vector<std::string>& args,
                                   const std::function<ItemPtr(AddItemHelper&)>& getItem)
{
    try
    {
        AddItemHelper helper(args);
        ItemPtr item = getItem(helper);
        // An empty item takes the same way out as a bad word: the catch below returns the message.
        if (!item)
            throw std::runtime_error("The item could not be made.");
        // Read before the move below, which leaves the pointer empty.
        const std::string itemName = item->ItemName();
        GameManager::Instance()->PlayerEntity()->Items().AddItem(std::move(item), ItemCollection::AddPosition::Back);
        return "Added " + itemName + " to inventory.";
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
}

} // namespace km
