/*
 * Turns a use of the item into an activation, a crumbling or a message. UseItem asks
 * LocatorDevice::world about the place and the scene's LocatorDevice about the target, and an
 * activation changes the collection only after every check has passed. The activated item and the
 * enabled component go together: UseItem switches both, and it starts no second device while one
 * is running.
 */
#include "extensions/archaeologists/LocatorItem.h"

#include "engine/Log.h"
#include "extensions/archaeologists/ArchaeologistsUI.h"
#include "extensions/archaeologists/LocatorDevice.h"
#include "rules/items/ItemCollection.h"

#include <algorithm>
#include <fmt/format.h>

namespace km {

const std::vector<std::string> LocatorItem::EXPLORATION_NEEDED_MSG{
    "Locator devices can only be activated once you have explored a",
    "sufficient amount of the dungeon. This is to enable the magic",
    " in the device to become attuned to this particular dungeon."};

const std::vector<std::string> LocatorItem::ACTIVATION_MSG{
    " The locator device vibrates and hums into action.", "",
    "You now see a bright disk in your mind when looking", "     in the direction of your desired target."};

LocatorItem::LocatorItem() : LocatorItem(BASEVALUE) {}

LocatorItem::LocatorItem(int32_t baseValue) : KorvanmereCoreItem(ItemGroups::MiscItems, templateIndex)
{
    value = baseValue;
    nativeMaterialValue = INACTIVE;
}

int32_t LocatorItem::RequiredExploration(int32_t baseValue, bool smallerDungeons)
{
    // Multiplying before dividing keeps the integer result: 600 × 20 / 1200 is 10, while 600 /
    // 1200 would already be 0. The cap comes before the doubling, so a value of 3000 gives 50, cut
    // to 40, and 80 in smaller dungeons.
    const int32_t required = std::min(baseValue * BASEACTIVATION_EXPLORATION / BASEVALUE, MaxRequiredExploration);
    return smallerDungeons ? required * 2 : required;
}

bool LocatorItem::IsLocator(const KorvanmereCoreItem& item)
{
    // A mod kind's group index is its template index.
    return item.itemGroup == ItemGroups::MiscItems && item.groupIndex == templateIndex;
}

bool LocatorItem::UseItem(ItemCollection& collection)
{
    const LocatorDevice::World& world = LocatorDevice::world;
    if (!world.InsideDungeon || !world.InsideDungeon())
    {
        if (nativeMaterialValue == ACTIVATED)
        {
            ArchaeologistsUI::Show({DEACTIVATION_MSG});
            collection.RemoveItem(this);
        }
        else
            ArchaeologistsUI::Show({FAIL_ACTIVATE_MSG});
        return true;
    }
    const int32_t explored = world.ExploredPercentage ? world.ExploredPercentage() : 0;

    LocatorDevice* device = LocatorDevice::Find();
    if (!device)
    {
        Log::Message("Can't find locator device object.");
        return true;
    }
    if (nativeMaterialValue != INACTIVE)
    {
        device->DeactivateDevice();
        ArchaeologistsUI::Show({DEACTIVATION_MSG});
        collection.RemoveItem(this); // last: this item may go with it
        return true;
    }
    // An enabled component means that another device is already at work; this one is kept, unused.
    if (device->enabled())
        return true;

    const bool smaller = world.SmallerDungeons && world.SmallerDungeons();
    const int32_t required = RequiredExploration(value, smaller);
    Log::Message(fmt::format("Explored: {0}  Required: {1}", explored, required));
    // Reaching the figure is enough: with 20 required, 19 is refused and 20 passes.
    if (explored < required)
    {
        ArchaeologistsUI::Show(EXPLORATION_NEEDED_MSG);
        return true;
    }
    // Without a target nothing would point the way: the device stays as it
    // is, and the player is told that no target is known.
    if (!device->HasQuestTarget())
    {
        Log::Message("Locator device not used: no quest target is known in this dungeon.");
        ArchaeologistsUI::Show({LocatorDevice::NoTargetMessage()});
        return true;
    }
    // Only one device of a stack is used up: of 3, 2 stay inactive and a separate activated one
    // joins them. RemoveItem may destroy this item, so the lines after it use only locals, the
    // collection and static members.
    auto activated = std::make_shared<LocatorItem>(BASEVALUE);
    activated->nativeMaterialValue = ACTIVATED;
    if (stackCount > 1)
        --stackCount;
    else
        collection.RemoveItem(this);
    collection.AddItem(activated, ItemCollection::AddPosition::DontCare, true);
    device->ActivateDevice();
    ArchaeologistsUI::Show(ACTIVATION_MSG);
    return true;
}

ItemData_v1 LocatorItem::GetSaveData() const
{
    ItemData_v1 data = KorvanmereCoreItem::GetSaveData();
    data.className = ClassName;
    return data;
}

} // namespace km
